#include "ui/start_plan.h"

#include "core/path_functions.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/settings_file.h"

namespace sorvanta {

QString settingsFilePath(const Platform& platform)
{
    return qstr(
        joinPath(platform.locations.settingsFolder(), kSettingsFileName, platform.locations.separator()));
}

FolderPath startFolderOf(const StartFolder& start, const FolderPath& createdFolder, char16_t separator)
{
    return start.nativeFolder.empty()
               ? createdFolder
               : FolderPath::fromNative(QByteArray::fromStdString(start.nativeFolder), separator);
}

StartPlan planStart(const Platform& platform, const StartFolder& start, const FolderPath& createdFolder)
{
    const char16_t sep = platform.locations.separator();
    const std::string nativePath = nativePathBytes(settingsFilePath(platform)).toStdString();
    platform.files.removeLeftovers(nativePath);
    StartPlan plan;
    if (!platform.files.isFile(nativePath)) {
        plan.centre = true;
        plan.folder = startFolderOf(start, createdFolder, sep);
        return plan;
    }
    plan.recover = true;
    const auto bytes = platform.files.readStart(nativePath, kSettingsReadLimit);
    if (!bytes)
        return plan;
    const DecodedSettings settings = decodeSettings(*bytes);
    if (settings.firstBadLine == 1)
        return plan;
    FolderPath folder;
    if (!start.nativeFolder.empty()) {
        // The folder named at start replaces the saved one; the placement
        // still comes from the file.
        folder = startFolderOf(start, createdFolder, sep);
    } else {
        if (!settings.folder)
            return plan;
        folder = FolderPath::fromNative(
            nativeFolderFromLine(platform.codec, *settings.folder, settings.byteOrderMark), sep);
        if (folder.isEmpty())
            return plan;
    }
    // The values read before a line that holds no number are applied all the
    // same; the folder of line 1 is where the recovery's drive change looks
    // first.
    plan.placement = settings.placement;
    plan.folder = folder;
    plan.recover = settings.firstBadLine != 0;
    return plan;
}

} // namespace sorvanta
