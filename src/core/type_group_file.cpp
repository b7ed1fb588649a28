/*
 * Turns the bytes of a user's pattern file into additions per group, and joins one group's
 * additions to its built-in list. readTypeGroupFile cuts the bytes into lines and hands each to
 * readLine, which finds the group through typeGroupIndex and appends the patterns in file order,
 * repeats included. Repeats are dropped later, when typeGroupPatterns builds the list. No state is
 * kept between calls; the additions carry everything from one step to the other.
 */
#include "core/type_group_file.h"

#include "core/case_fold.h"
#include "core/utf.h"

#include <algorithm>
#include <unordered_set>

namespace sorvanta {

namespace {

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool hasControlCharacter(std::string_view s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return true;
    }
    return false;
}

// Reads one line into `added`; a line that cannot be read adds nothing.
void readLine(std::string_view line, TypeGroupAdditions& added)
{
    line = trimmed(line);
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return;
    const std::size_t equals = line.find('=');
    // Tested before any conversion, since utf8ToUtf16 would turn bad bytes into U+FFFD and let a
    // damaged pattern through. One bad byte drops the whole line.
    if (equals == std::string_view::npos || !isValidUtf8(line) || hasControlCharacter(line))
        return;
    const auto group = typeGroupIndex(utf8ToUtf16(trimmed(line.substr(0, equals))));
    if (!group)
        return;
    // Only the first "=" divides the line, so a pattern may itself contain one.
    std::string_view rest = line.substr(equals + 1);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view pattern = trimmed(rest.substr(0, end));
        if (!pattern.empty())
            added[*group].push_back(utf8ToUtf16(pattern));
        // Steps over the ";" too, except at the end, where end + 1 would pass the end of the view.
        rest.remove_prefix(end == rest.size() ? end : end + 1);
    }
}

std::u16string folded(std::u16string_view text)
{
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = foldedUnit(text, i);
    return out;
}

} // namespace

TypeGroupAdditions readTypeGroupFile(std::string_view bytes)
{
    TypeGroupAdditions added;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        readLine(bytes.substr(0, end), added);
        // One byte is dropped, so CR LF leaves an empty line between the two, which readLine
        // passes over.
        bytes.remove_prefix(end == bytes.size() ? end : end + 1);
    }
    return added;
}

std::u16string typeGroupPatterns(std::size_t group, const TypeGroupAdditions& added)
{
    // at() throws for a group out of range, before the unchecked added[group] below is reached.
    const std::u16string_view own = kFileTypeGroups.at(group).patterns;
    std::u16string list(own);
    // A set of the folded patterns held, so that a file of tens of
    // thousands of patterns costs time in proportion, not its square.
    std::unordered_set<std::u16string> held;
    // With "*.a;*.b" (7 units) the pieces start at 0 and 4; start then becomes 8 and the loop
    // ends.
    for (std::size_t start = 0; start <= own.size();) {
        const std::size_t end = std::min(own.find(u';', start), own.size());
        held.insert(folded(own.substr(start, end - start)));
        start = end + 1;
    }
    for (const std::u16string& pattern : added[group]) {
        // insert both tests and records, so a pattern added twice is also listed once, in its
        // first spelling.
        if (!held.insert(folded(pattern)).second)
            continue;
        list += u';';
        list += pattern;
    }
    return list;
}

std::optional<std::size_t> typeGroupIndex(std::u16string_view caption)
{
    for (std::size_t i = 0; i < kFileTypeGroups.size(); ++i) {
        if (kFileTypeGroups[i].caption == caption)
            return i;
    }
    return std::nullopt;
}

} // namespace sorvanta
