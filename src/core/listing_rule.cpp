#include "core/listing_rule.h"

#include "core/grapheme_break.h"
#include "core/prefetch.h"

namespace sorvanta {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool breaksLine(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// The text put in front of every name: the folder path with one separator,
// only while the full path is ticked and nothing is cut.
std::u16string listingPrefix(std::u16string_view folderPath, bool fullPath, std::int16_t cutCount,
                             char16_t separator)
{
    if (!fullPath || cutCount != 0)
        return {};
    std::u16string prefix(folderPath);
    if (prefix.empty() || prefix.back() != separator)
        prefix.push_back(separator);
    return prefix;
}

// The name one entry shows before the cut: a sub-folder's last component, or a
// file name with or without its extension.
std::u16string_view entryName(std::u16string_view entry, ListingMode mode, bool withExtension,
                              char16_t separator)
{
    if (mode == ListingMode::SubFolders) {
        const auto pos = entry.rfind(separator);
        return pos == std::u16string_view::npos ? entry : entry.substr(pos + 1);
    }
    if (withExtension)
        return entry;
    const auto dot = entry.rfind(u'.');
    return dot == std::u16string_view::npos ? entry : entry.substr(0, dot);
}

// Removes the first `cutCount` characters as a reader counts them: whole
// grapheme clusters, so that no accent, voiced mark or half of a flag is left
// behind. A negative count cuts nothing.
std::u16string_view cutName(std::u16string_view name, std::int16_t cutCount)
{
    std::size_t i = 0;
    for (int cut = 0; cut < cutCount && i < name.size(); ++cut)
        i = nextGraphemeBoundary(name, i);
    return name.substr(i);
}

// The decimal digits of `count`, at least one.
int numberWidth(std::size_t count)
{
    int width = 1;
    while (count >= 10) {
        count /= 10;
        ++width;
    }
    return width;
}

// Counts what the listing would hold.
struct Counter {
    std::size_t size = 0;
    void put(char16_t) { ++size; }
    void put(std::u16string_view text) { size += text.size(); }
};

// Writes it into a buffer of the counted size. A plain indexed loop, which
// the compiler turns into vector code.
struct Writer {
    char16_t* at;
    void put(char16_t c) { *at++ = c; }
    void put(std::u16string_view text)
    {
        const char16_t* in = text.data();
        const std::size_t n = text.size();
        for (std::size_t k = 0; k < n; ++k)
            at[k] = breaksLine(in[k]) ? kReplacement : in[k];
        at += n;
    }
};

template <typename Out>
void emitListing(Out& out, std::u16string_view folderPath, ListingMode mode,
                 std::span<const std::u16string_view> entries, const ListingOptions& options)
{
    if (entries.empty())
        return;
    const std::u16string prefix =
        listingPrefix(folderPath, options.fullPath, options.cutCount, options.separator);
    const int width = numberWidth(entries.size());
    char16_t digits[24];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Sorted names lie scattered in the buffer they were read into: ask
        // for one a few lines ahead, so it is in the cache when its turn comes.
        if (i + 16 < entries.size())
            prefetch(entries[i + 16].data());
        if (i != 0) {
            out.put(u'\r');
            out.put(u'\n');
        }
        if (options.numbered) {
            std::size_t number = i + 1;
            int n = 0;
            do {
                digits[n++] = static_cast<char16_t>(u'0' + number % 10);
                number /= 10;
            } while (number != 0);
            for (int k = n; k < width; ++k)
                out.put(u'0');
            while (n > 0)
                out.put(digits[--n]);
            out.put(u' ');
        }
        out.put(prefix);
        const auto name = entryName(entries[i], mode, options.withExtension, options.separator);
        out.put(cutName(name, options.cutCount));
    }
}

std::span<const std::u16string_view> chosenEntries(ListingMode mode,
                                                   std::span<const std::u16string_view> subFolders,
                                                   std::span<const std::u16string_view> files)
{
    if (mode == ListingMode::SubFolders)
        return subFolders;
    if (mode == ListingMode::Files)
        return files;
    return {};
}

} // namespace

std::size_t listingLength(std::u16string_view folderPath, ListingMode mode,
                          std::span<const std::u16string_view> subFolders,
                          std::span<const std::u16string_view> files, const ListingOptions& options)
{
    Counter counter;
    emitListing(counter, folderPath, mode, chosenEntries(mode, subFolders, files), options);
    return counter.size;
}

void writeListing(char16_t* out, std::u16string_view folderPath, ListingMode mode,
                  std::span<const std::u16string_view> subFolders, std::span<const std::u16string_view> files,
                  const ListingOptions& options)
{
    Writer writer{out};
    emitListing(writer, folderPath, mode, chosenEntries(mode, subFolders, files), options);
}

std::u16string buildListing(std::u16string_view folderPath, ListingMode mode,
                            std::span<const std::u16string_view> subFolders,
                            std::span<const std::u16string_view> files, const ListingOptions& options)
{
    // Counted first, so a million lines are written into one allocation.
    std::u16string text(listingLength(folderPath, mode, subFolders, files, options), u'\0');
    writeListing(text.data(), folderPath, mode, subFolders, files, options);
    return text;
}

std::u16string listingPrefix(std::u16string_view folderPath, const ListingOptions& options)
{
    return listingPrefix(folderPath, options.fullPath, options.cutCount, options.separator);
}

std::u16string_view shownName(std::u16string_view entry, ListingMode mode, const ListingOptions& options)
{
    return cutName(entryName(entry, mode, options.withExtension, options.separator), options.cutCount);
}

int listingNumberWidth(std::size_t count)
{
    return numberWidth(count);
}

std::u16string recordedFolder(std::u16string_view filePath, char16_t separator)
{
    if (filePath.size() > 1 && filePath.back() == separator)
        return std::u16string(filePath.substr(0, 2));
    return std::u16string(filePath);
}

} // namespace sorvanta
