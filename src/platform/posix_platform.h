// The POSIX half of the platform layer: volumes from the mount table and sysfs,
// "/" as the separator, UTF-8 as the 8-bit text.
#pragma once

#include "platform/platform.h"

#include <string>

namespace sorvanta {

class PosixPlatform : public Platform {
public:
    // `sysfsRoot` is /sys on a real machine.
    explicit PosixPlatform(std::string sysfsRoot = "/sys");

    char16_t separator() const override { return u'/'; }
    std::vector<Volume> volumes() const override;
    std::u16string driveOf(std::u16string_view path) const override;
    int driveKind(std::u16string_view driveText) const override;
    std::u16string programFolder() const override;
    std::u16string settingsFolder() const override;
    bool fileExists(std::u16string_view path) const override;
    ScreenSize screenSize() const override;
    std::string encodeText(std::u16string_view text) const override;
    std::u16string decodeText(std::string_view bytes) const override;
    bool canEncode(std::u16string_view) const override { return true; } // UTF-8 holds all

private:
    std::string sysfsRoot_;
};

// Whether a program in `programFolder` counts as installed: it lies in the
// install prefix's bin/ or in a system folder, and then keeps its settings in
// the user's configuration folder instead of beside itself.
bool isInstalledLocation(std::u16string_view programFolder, std::u16string_view installBinDir);

} // namespace sorvanta
