// The platform layer: every rule that differs between Windows and POSIX (the
// separator, drives and their kinds, the program's folder, where the settings
// live, the screen, the 8-bit text of files) is answered here, so the listing,
// navigation and export code stay the same on both. One object of it is passed
// into the window; tests pass one that points at temporary folders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

// A drive on Windows (C:), a volume on POSIX (its root path, or the device node
// of an empty removable drive, which cannot be opened).
struct Volume {
    std::u16string driveText;
    std::u16string label;
};

struct ScreenSize {
    float width = 0; // layout units
    float height = 0;
};

// Drive kinds as Windows numbers them; only these two lead to a message.
inline constexpr int kDriveRemovable = 2;
inline constexpr int kDriveFixed = 3;
inline constexpr int kDriveOptical = 5;

class Platform {
public:
    virtual ~Platform() = default;

    virtual char16_t separator() const = 0;
    virtual std::vector<Volume> volumes() const = 0;
    // The drive text of the volume that holds `path`; empty when there is none.
    virtual std::u16string driveOf(std::u16string_view path) const = 0;
    virtual int driveKind(std::u16string_view driveText) const = 0;
    // The folder that holds the program file, without a trailing separator
    // except at a root.
    virtual std::u16string programFolder() const = 0;
    // The folder in which 設定.ini is read and written.
    virtual std::u16string settingsFolder() const = 0;
    virtual bool fileExists(std::u16string_view path) const = 0;
    virtual ScreenSize screenSize() const = 0;
    // The 8-bit text of the settings and listing files and of system calls.
    virtual std::string encodeText(std::u16string_view text) const = 0;
    virtual std::u16string decodeText(std::string_view bytes) const = 0;
    // Whether encodeText keeps every character of `text`.
    virtual bool canEncode(std::u16string_view text) const = 0;
};

} // namespace sorvanta
