// The POSIX half of the platform layer: volumes from the mount table and sysfs,
// "/" as the separator, UTF-8 as the 8-bit text.
#pragma once

#include "core/platform.h"
#include "platform/directory_reader.h"

#include <string>

namespace sorvanta {

class PosixPlatform : public Platform {
public:
    // `sysfsRoot` is /sys on a real machine.
    explicit PosixPlatform(std::string sysfsRoot = "/sys");

    char16_t separator() const override { return u'/'; }
    std::vector<Volume> volumes() const override;
    std::vector<Volume> volumeRoots() const override;
    std::u16string driveOf(std::u16string_view path) const override;
    int driveKind(std::u16string_view driveText) const override;
    std::u16string programFolder() const override;
    std::u16string settingsFolder() const override;
    bool fileExists(std::u16string_view path) const override;
    ScreenSize screenSize() const override;
    std::vector<UnitRect> availableScreens() const override;
    std::string encodeText(std::u16string_view text) const override;
    std::u16string decodeText(std::string_view bytes) const override;
    bool canEncode(std::u16string_view) const override { return true; } // UTF-8 holds all

    FolderRead readFolder(std::string_view nativeFolder, const PatternList& filePatterns, FolderParts parts,
                          ReadProgress* progress = nullptr) const override
    {
        return readFolderEntries(nativeFolder, filePatterns, parts, progress);
    }

private:
    std::string sysfsRoot_;
};

} // namespace sorvanta
