// What start-up does, decided from 設定.ini and the folder named at start
// before the window's controls exist, so that the folder's read can run
// while they are built.
#pragma once

#include "core/platform.h"
#include "core/settings_codec.h"
#include "core/start_folder.h"
#include "ui/folder_path.h"

#include <QString>

#include <optional>

namespace sorvanta {

struct StartPlan {
    bool centre = false;                     // no 設定.ini: the window is centred
    std::optional<SavedPlacement> placement; // the file's, applied within the screens
    bool recover = false;                    // the folder is where the recovery looks first
    FolderPath folder;                       // listed, unless the recovery runs
};

// 設定.ini's path in the settings folder.
QString settingsFilePath(const Platform& platform);
// The folder named at start, or else `createdFolder`.
FolderPath startFolderOf(const StartFolder& start, const FolderPath& createdFolder, char16_t separator);
// Reads 設定.ini (a leftover of a close killed mid-write removed first).
StartPlan planStart(const Platform& platform, const StartFolder& start, const FolderPath& createdFolder);

} // namespace sorvanta
