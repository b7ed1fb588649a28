#include "core/pattern_match.h"

#include "core/case_fold.h"

#include <algorithm>

namespace sorvanta {

namespace {

// Up to this many tails a plain scan is quicker than a hash lookup.
constexpr std::size_t kTailsScanned = 16;

bool isWildcard(char16_t c)
{
    return c == u'*' || c == u'?';
}

// The usual pattern of a type group, "*.mp3", is a test of the name's end.
bool endsWithFolded(std::u16string_view name, std::u16string_view foldedSuffix)
{
    if (name.size() < foldedSuffix.size())
        return false;
    const std::size_t from = name.size() - foldedSuffix.size();
    for (std::size_t k = 0; k < foldedSuffix.size(); ++k) {
        if (foldedUnit(name, from + k) != foldedSuffix[k])
            return false;
    }
    return true;
}

// FNV-1a over folded units taken from the text's end toward its start, so
// that a name's hash for every tail length comes in one pass.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
constexpr std::uint64_t hashStep(std::uint64_t hash, char16_t unit)
{
    return (hash ^ unit) * 1099511628211ull;
}

} // namespace

PatternList::PatternList(std::u16string_view list) : text_(list)
{
    std::size_t start = 0;
    while (start <= list.size()) {
        auto end = list.find(u';', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        const std::u16string_view given = list.substr(start, end - start);
        std::u16string pattern(given.size(), u'\0');
        for (std::size_t k = 0; k < given.size(); ++k)
            pattern[k] = foldedUnit(given, k);
        if (pattern == u"*" || pattern == u"*.*")
            matchesAll_ = true;
        if (!pattern.empty()) {
            const bool starFirst = pattern[0] == u'*';
            const std::u16string_view rest = std::u16string_view(pattern).substr(starFirst ? 1 : 0);
            if (std::none_of(rest.begin(), rest.end(), isWildcard))
                tails_.push_back({std::u16string(rest), !starFirst});
            else
                wildcards_.push_back(std::move(pattern));
        }
        start = end + 1;
    }
    if (tails_.size() > kTailsScanned) {
        tailsByHash_.reserve(tails_.size());
        for (std::uint32_t i = 0; i < tails_.size(); ++i) {
            const std::u16string& t = tails_[i].text;
            std::uint64_t hash = kHashStart;
            for (std::size_t k = t.size(); k-- > 0;)
                hash = hashStep(hash, t[k]);
            tailsByHash_.emplace(hash, i);
            if (tailLengths_.size() <= t.size())
                tailLengths_.resize(t.size() + 1);
            tailLengths_[t.size()] = true;
        }
    }
}

bool PatternList::matchesATail(std::u16string_view name) const
{
    for (const Tail& t : tails_) {
        if ((!t.wholeName || name.size() == t.text.size()) && endsWithFolded(name, t.text))
            return true;
    }
    return false;
}

bool PatternList::matchesATailByIndex(std::u16string_view name) const
{
    std::uint64_t hash = kHashStart;
    const std::size_t longest = std::min(name.size(), tailLengths_.size() - 1);
    for (std::size_t length = 1; length <= longest; ++length) {
        hash = hashStep(hash, foldedUnit(name, name.size() - length));
        if (!tailLengths_[length])
            continue;
        const auto [first, last] = tailsByHash_.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            const Tail& t = tails_[it->second];
            if (t.text.size() == length && (!t.wholeName || name.size() == length) &&
                endsWithFolded(name, t.text))
                return true;
        }
    }
    return false;
}

std::optional<bool> PatternList::matchesFromBytes(std::string_view name) const
{
    if (matchesAll_)
        return true;
    if (!tailsByHash_.empty())
        return std::nullopt;
    // An ASCII byte is never part of a longer sequence, so a name whose last
    // n bytes are ASCII ends in those n characters, and ASCII folds to ASCII
    // alone. Fewer bytes than a tail's units are fewer units too.
    bool unknown = !wildcards_.empty();
    for (const Tail& t : tails_) {
        const std::size_t length = t.text.size();
        if (name.size() < length)
            continue;
        const std::string_view end = name.substr(name.size() - length);
        if (std::any_of(end.begin(), end.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            unknown = true;
            continue;
        }
        if (t.wholeName && name.size() != length) // more characters than the tail
            continue;
        bool same = true;
        for (std::size_t k = 0; k < length && same; ++k)
            same = foldCase(static_cast<char16_t>(end[k])) == t.text[k];
        if (same)
            return true;
    }
    if (unknown)
        return std::nullopt;
    return false;
}

bool PatternList::matches(std::u16string_view name) const
{
    if (matchesAll_)
        return true;
    if (tailsByHash_.empty() ? matchesATail(name) : matchesATailByIndex(name))
        return true;
    for (const std::u16string& p : wildcards_) {
        if (wildcardMatch(p, name))
            return true;
    }
    return false;
}

namespace {

// Units of the character at `i`: a surrogate pair is one character.
std::size_t characterLength(std::u16string_view text, std::size_t i)
{
    return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

} // namespace

bool wildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    // Greedy matching with one backtrack point: linear for the usual "*.ext".
    // "?" takes one character, so a backtrack moves a whole character too.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == u'?') {
            ++p;
            n += characterLength(name, n);
        } else if (p < pattern.size() && pattern[p] == foldedUnit(name, n)) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            starN += characterLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace sorvanta
