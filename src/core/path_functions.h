// Path texts of the navigation: the folder list's normal form and the three
// functions the drop uses. The separator comes from the platform layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

// True for a root in path terms: "/" on POSIX, C:\ on Windows.
bool isRootPath(std::u16string_view path, char16_t separator);

// The folder list's normal form: separators collapsed, "." and ".." resolved,
// no trailing separator except at a root (/, C:\); a bare designator C: means
// that drive's root, C:\.
std::u16string normalFolderPath(std::u16string_view path, char16_t separator);

// The lengths of the prefixes of a folder's native path that name its
// ancestors, the root first, the folder itself left out. A root ends with its
// separator (/, C:\\); a colon is a drive designator on Windows only, and at
// the start only: on POSIX "/a/colon:/sub" has the ancestors /, /a and
// /a/colon:.
std::vector<std::size_t> ancestorLengths(std::string_view nativePath, char separator);

// `parent` and `name` joined so the separator is never doubled.
std::u16string joinPath(std::u16string_view parent, std::u16string_view name, char16_t separator);
// The same for a path's native bytes.
std::string joinPath(std::string_view parent, std::string_view name, char separator);

// All trailing separators removed; a text of only separators is kept whole.
std::u16string trimLastSeparator(std::u16string_view text, char16_t separator);

// What follows the last "/" or separator; the text itself when it has none.
std::u16string fileNamePart(std::u16string_view text, char16_t separator);

// The folder above `folderPass`, and `folderPass` without its trailing
// separators, which the drop goes on with.
struct FolderAbove {
    std::u16string trimmedPath;
    std::u16string folder;
};
FolderAbove oneUpFolderFullPass(std::u16string_view folderPass, char16_t separator);

} // namespace sorvanta
