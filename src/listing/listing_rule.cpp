/*
 * Builds the listing text from plain strings, without touching the file system. buildListing picks
 * the list that the mode names, works out one prefix and one number width for all lines, then
 * assembles each line from number, prefix and shortened name. entryName and cutName return views
 * into the caller's strings, so those must outlive the views; characters are copied only when a
 * line is appended.
 */
#include "listing/listing_rule.h"

namespace sorvanta {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool breaksLine(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void appendSanitised(std::u16string& out, std::u16string_view text)
{
    // Starts at the old end, so the CR LF breaks already in the text survive. One unit replaces
    // one, so the length does not change.
    const std::size_t start = out.size();
    out.append(text);
    for (std::size_t i = start; i < out.size(); ++i) {
        if (breaksLine(out[i]))
            out[i] = kReplacement;
    }
}

void appendNumber(std::u16string& out, std::size_t number, int width)
{
    // Digits are produced last first and pushed in reverse. 7 at width 3 stores one digit, adds
    // two zeros and gives 007. A 64-bit number has at most 20 digits, so 24 slots are enough.
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    for (int i = n; i < width; ++i)
        out.push_back(u'0');
    while (n > 0)
        out.push_back(digits[--n]);
}

} // namespace

std::u16string listingPrefix(std::u16string_view folderPath, bool fullPath, std::int16_t cutCount,
                             char16_t separator)
{
    if (!fullPath || cutCount != 0)
        return {};
    std::u16string prefix(folderPath);
    // A root such as "/" already ends in the separator and gets no second one; an empty path gives
    // the separator alone.
    if (prefix.empty() || prefix.back() != separator)
        prefix.push_back(separator);
    return prefix;
}

std::u16string_view entryName(std::u16string_view entry, ListingMode mode, bool withExtension,
                              char16_t separator)
{
    // Folders keep their dots whatever withExtension says: C:\data\v1.2 shows as v1.2.
    if (mode == ListingMode::SubFolders) {
        const auto pos = entry.rfind(separator);
        return pos == std::u16string_view::npos ? entry : entry.substr(pos + 1);
    }
    if (withExtension)
        return entry;
    // Only the last dot counts: a.tar.gz becomes a.tar, and .profile becomes an empty name.
    const auto dot = entry.rfind(u'.');
    return dot == std::u16string_view::npos ? entry : entry.substr(0, dot);
}

std::u16string_view cutName(std::u16string_view name, std::int16_t cutCount)
{
    std::size_t i = 0;
    for (int cut = 0; cut < cutCount && i < name.size(); ++cut) {
        // A surrogate without its partner counts as one character, so broken names are cut too.
        const bool pair = isHighSurrogate(name[i]) && i + 1 < name.size() && isLowSurrogate(name[i + 1]);
        i += pair ? 2 : 1;
    }
    return name.substr(i);
}

int numberWidth(std::size_t count)
{
    int width = 1;
    // 1000 passes through 100 and 10 to 1 and gives 4; 999 gives 3.
    while (count >= 10) {
        count /= 10;
        ++width;
    }
    return width;
}

std::u16string buildListing(std::u16string_view folderPath, ListingMode mode,
                            std::span<const std::u16string_view> subFolders,
                            std::span<const std::u16string_view> files, const ListingOptions& options)
{
    std::span<const std::u16string_view> entries;
    if (mode == ListingMode::SubFolders)
        entries = subFolders;
    else if (mode == ListingMode::Files)
        entries = files;
    if (entries.empty())
        return {};

    const std::u16string prefix =
        listingPrefix(folderPath, options.fullPath, options.cutCount, options.separator);
    const int width = numberWidth(entries.size());

    // One allocation for the whole text: a million lines must not reallocate.
    std::size_t total = 0;
    for (const auto& entry : entries)
        total += entry.size();
    // An upper bound, as names are counted before any cut and the first line has no break. With
    // 120 numbered entries, the number and its space take 3 + 1 units.
    const std::size_t perLine = prefix.size() + 2 + (options.numbered ? width + 1 : 0);
    std::u16string text;
    text.reserve(total + perLine * entries.size());

    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != 0)
            text.append(u"\r\n");
        if (options.numbered) {
            appendNumber(text, i + 1, width);
            text.push_back(u' ');
        }
        appendSanitised(text, prefix);
        const auto name = entryName(entries[i], mode, options.withExtension, options.separator);
        appendSanitised(text, cutName(name, options.cutCount));
    }
    return text;
}

std::u16string recordedFolder(std::u16string_view filePath, char16_t separator)
{
    if (filePath.size() > 1 && filePath.back() == separator)
        return std::u16string(filePath.substr(0, 2));
    return std::u16string(filePath);
}

} // namespace sorvanta
