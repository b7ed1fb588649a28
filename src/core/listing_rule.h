// The listing rule: folder, entries and display options in, listing text out.
// Plain values only, so it runs without a window toolkit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorvanta {

enum class ListingMode { SubFolders, Files, Neither };

struct ListingOptions {
    bool numbered = false;
    bool fullPath = false;
    bool withExtension = true;
    std::int16_t cutCount = 0;
    char16_t separator = u'/';
};

// One line per entry of the chosen list, joined by CR LF, no break before the
// first line or after the last. CR and LF inside a name or the prefix are shown
// as U+FFFD so that every entry keeps exactly one line.
std::u16string buildListing(std::u16string_view folderPath, ListingMode mode,
                            std::span<const std::u16string_view> subFolders,
                            std::span<const std::u16string_view> files, const ListingOptions& options);

// The same listing in two steps, for a caller that owns its buffer: its
// length in UTF-16 units, then the text written into a buffer of that length.
std::size_t listingLength(std::u16string_view folderPath, ListingMode mode,
                          std::span<const std::u16string_view> subFolders,
                          std::span<const std::u16string_view> files, const ListingOptions& options);
void writeListing(char16_t* out, std::u16string_view folderPath, ListingMode mode,
                  std::span<const std::u16string_view> subFolders, std::span<const std::u16string_view> files,
                  const ListingOptions& options);

// The parts of one line, for a caller that lays lines out itself (the line
// templates): the prefix, the shown name of an entry, the number width.
std::u16string listingPrefix(std::u16string_view folderPath, const ListingOptions& options);
std::u16string_view shownName(std::u16string_view entry, ListingMode mode, const ListingOptions& options);
int listingNumberWidth(std::size_t count);

// The folder as the listing records it: a path that ends in the separator
// (a drive root) keeps only its drive designator, C:\ becomes C:. The POSIX
// root "/" has no designator and stays "/".
std::u16string recordedFolder(std::u16string_view filePath, char16_t separator);

} // namespace sorvanta
