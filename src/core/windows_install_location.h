// Where a program on Windows keeps 設定.ini. A program installed under one
// of the Program Files folders cannot write beside itself, so it keeps its
// settings in the user's own folder; a portable one keeps them beside itself,
// and a settings file that already lies beside the program is kept in use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

// Whether `folder` is one of `programFilesFolders` or lies inside one,
// comparing as Windows does, without regard to letter case.
bool isUnderProgramFiles(std::u16string_view folder, const std::vector<std::u16string>& programFilesFolders);

// The settings folder of a program in `programFolder`: beside it, unless it
// lies under Program Files with no settings file beside it, when it is
// `userAppData`\Sorvanta (or beside it still, when that is unknown).
std::u16string windowsSettingsFolder(std::u16string_view programFolder, bool settingsBesideProgram,
                                     const std::vector<std::u16string>& programFilesFolders,
                                     std::u16string_view userAppData);

} // namespace sorvanta
