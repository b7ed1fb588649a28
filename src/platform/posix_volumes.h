// The POSIX mapping of drives: which volume holds a path, and the drive kind of
// a block device read from sysfs. Plain values and files only, so tests point
// the sysfs root at a small fake tree.
#pragma once

#include "core/volumes.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

// The root among `roots` that is the longest prefix of `path` in whole
// components (/media/usb holds /media/usb/x, not /media/usb2/x). Empty when
// none is.
std::u16string volumeRootOf(std::u16string_view path, const std::vector<std::u16string>& roots);

// Optical for SCSI type 5 or an sr device, Removable for another removable
// device, Fixed for the rest, Unknown when sysfs does not know the device.
// `deviceNode` is /dev/sr0, /dev/sdb1 and the like; a partition takes its
// disk's kind.
DriveKind sysfsDriveKind(const std::string& sysfsRoot, std::string_view deviceNode);

// Optical and removable drives that hold no medium (size 0), as device nodes
// (/dev/sr0), in the order of their names.
std::vector<std::string> emptyRemovableDevices(const std::string& sysfsRoot);

// File system types that hold no files of the user's.
bool isPseudoFileSystem(std::string_view type);

} // namespace sorvanta
