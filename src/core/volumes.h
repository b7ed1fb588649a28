// The seam that names the machine's drives (Windows) or volumes (POSIX) and
// what kind each is: the drive chooser and the empty-drive message ask it.
#pragma once

#include <functional>
#include <memory>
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

// Held while its owner wants to hear of volumes coming and going.
class VolumeWatch {
public:
    virtual ~VolumeWatch() = default;
};

// Only an empty removable or optical drive leads to a message.
enum class DriveKind { Unknown, Missing, Removable, Fixed, Remote, Optical, Memory };

class Volumes {
public:
    virtual ~Volumes() = default;
    virtual std::vector<Volume> volumes() const = 0;
    // The same volumes, each labelled by its drive text, asking none of them
    // anything: quick even while a mount does not answer.
    virtual std::vector<Volume> volumeRoots() const { return volumes(); }
    // The drive text of the volume that holds `path`; empty when there is none.
    virtual std::u16string driveOf(std::u16string_view path) const = 0;
    virtual DriveKind driveKind(std::u16string_view driveText) const = 0;
    // Calls `changed` on the calling thread whenever a volume is mounted or
    // unmounted, for as long as the returned watch is held; none where the
    // system does not tell (the volumes are then read afresh when shown).
    virtual std::unique_ptr<VolumeWatch> watchVolumes(std::function<void()> changed) const
    {
        (void)changed;
        return nullptr;
    }
};

} // namespace sorvanta
