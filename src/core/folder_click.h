// Where a click on the folder list leads, as plain values.
#pragma once

#include <string>
#include <string_view>

namespace sorvanta {

// A click on the folder last listed goes up: to its text up to and including
// its last separator, which the folder list reads back in normal form. Any
// other entry opens itself. The comparison is exact, letter case included.
std::u16string folderClickTarget(std::u16string_view clickedEntry, std::u16string_view currentFolder,
                                 char16_t separator);

} // namespace sorvanta
