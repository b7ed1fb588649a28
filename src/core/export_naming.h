// The listing file's name and folder, as plain values: the base name comes
// from the listed folder, the target from the button pressed.
#pragma once

#include <string>
#include <string_view>

namespace sorvanta {

// The name a listing of `currentFolder` is saved under: the last component
// (C:\Data\old.backup gives old.backup), or for a drive root held as C: or d:
// its letter in upper case. The POSIX root "/" has neither: it takes
// `rootLabel`, the root volume's label, or "root" when that is empty.
// Empty text when there is nothing to name the file after.
std::u16string exportBaseName(std::u16string_view currentFolder, char16_t separator,
                              std::u16string_view rootLabel);

// A folder picked in the browser without its one trailing separator (a
// picked drive root becomes C:), while the POSIX root "/" stays "/".
std::u16string trimPickedFolder(std::u16string_view folder, char16_t separator);

// `folder`, the separator and `<base name>.txt`, the separator never doubled.
std::u16string listingFilePath(std::u16string_view folder, std::u16string_view baseName, char16_t separator);

// The part of a buffer the system filled before its first NUL.
std::u16string trimAtNull(std::u16string_view text);

} // namespace sorvanta
