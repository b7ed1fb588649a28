// The Windows shell's folder browser, through its wide-character calls so
// that no path is lost to the ANSI code page.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace sorvanta {

// Modal to `ownerWindow` (an HWND); only file-system folders can be picked.
// The picked folder's path (C:\ for a root, C:\Data otherwise), or empty text.
std::u16string browseForFolder(void* ownerWindow, std::u16string_view title, std::u16string_view rootFolder);

} // namespace sorvanta

#endif
