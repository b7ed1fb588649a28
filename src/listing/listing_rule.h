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

// The text put in front of every name: the folder path with one separator,
// only while the full path is ticked and nothing is cut.
std::u16string listingPrefix(std::u16string_view folderPath, bool fullPath, std::int16_t cutCount,
                             char16_t separator);

// The name one entry shows before the cut: a sub-folder's last component, or a
// file name with or without its extension.
std::u16string_view entryName(std::u16string_view entry, ListingMode mode, bool withExtension,
                              char16_t separator);

// Removes the first `cutCount` characters, counted in code points so that a
// surrogate pair is never split. A negative count cuts nothing.
std::u16string_view cutName(std::u16string_view name, std::int16_t cutCount);

// The decimal digits of `count`, at least one.
int numberWidth(std::size_t count);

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

// The folder as the listing records it: a path that ends in the separator
// (a drive root) keeps only its drive designator, C:\ becomes C:. The POSIX
// root "/" has no designator and stays "/".
std::u16string recordedFolder(std::u16string_view filePath, char16_t separator);

} // namespace sorvanta
