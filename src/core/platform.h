// The platform layer: every rule that differs between Windows and POSIX (the
// separator, drives and their kinds, the program's folder, where the settings
// live, the screen, the 8-bit text of files, reading a folder) is answered here, so the listing,
// navigation and export code stay the same on both. One object of it is passed
// into the window; tests pass one that points at temporary folders.
#pragma once

#include "core/folder_reader.h"
#include "core/placement_rule.h"
#include "core/text_codec.h"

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

class Platform : public TextCodec, public FolderReader {
public:
    virtual char16_t separator() const = 0;
    virtual std::vector<Volume> volumes() const = 0;
    // The same volumes, each labelled by its drive text, asking none of them
    // anything: quick even while a mount does not answer.
    virtual std::vector<Volume> volumeRoots() const { return volumes(); }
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
    // The screens' areas free of panels, in layout units, the primary first:
    // where a restored window may lie. By default the primary screen whole.
    virtual std::vector<UnitRect> availableScreens() const
    {
        const ScreenSize s = screenSize();
        return {{0, 0, s.width, s.height}};
    }
};

} // namespace sorvanta
