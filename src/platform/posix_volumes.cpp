/*
 * Matches paths to volume roots by text alone, and classifies block devices by reading small sysfs
 * attribute files. A device node is cut to its last component, traced to its disk's folder and
 * judged there; the search for empty drives walks the disk folders directly and applies the same
 * judgement. Nothing is cached, so each call sees sysfs as it is at that moment.
 */
#include "platform/posix_volumes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace sorvanta {

namespace fs = std::filesystem;

std::u16string volumeRootOf(std::u16string_view path, const std::vector<std::u16string>& roots)
{
    std::u16string best;
    bool found = false;
    for (const auto& root : roots) {
        if (root.empty() || path.substr(0, root.size()) != root)
            continue;
        // The size test comes first so that path[root.size()] stays in range. The root "/" ends in
        // the separator itself, so it matches "/home" although the next character is 'h'.
        const bool wholeComponent =
            path.size() == root.size() || root.back() == u'/' || path[root.size()] == u'/';
        if (wholeComponent && (!found || root.size() > best.size())) {
            best = root;
            found = true;
        }
    }
    return best;
}

namespace {

// The few bytes of a sysfs attribute. Read with the C library's stream: a
// start-up reads a few dozen of these, and an iostream costs far more to open.
std::string readFirstLine(const fs::path& file)
{
    // A file that cannot be opened or is empty gives an empty string, so callers' comparisons with
    // "1" or "0" simply fail.
    std::string line;
    if (std::FILE* in = std::fopen(file.string().c_str(), "rb")) {
        char buffer[128];
        if (std::fgets(buffer, sizeof buffer, in))
            line = buffer;
        std::fclose(in);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

// The disk folder under <sysfs>/block for a device name: itself for a disk,
// its parent for a partition.
fs::path diskFolder(const fs::path& block, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(block / name, ec))
        return block / name;
    // sda1 has no entry of its own directly under block, but block/sda/sda1 exists, so the result
    // is block/sda.
    for (const auto& disk : fs::directory_iterator(block, ec)) {
        if (fs::exists(disk.path() / name, ec))
            return disk.path();
    }
    return {};
}

DriveKind kindOfDisk(const fs::path& disk)
{
    const std::string name = disk.filename().string();
    // Optical is tested before removable because optical drives usually report removable as 1 too.
    if (name.rfind("sr", 0) == 0 || readFirstLine(disk / "device" / "type") == "5")
        return DriveKind::Optical;
    if (readFirstLine(disk / "removable") == "1")
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

} // namespace

DriveKind sysfsDriveKind(const std::string& sysfsRoot, std::string_view deviceNode)
{
    const auto slash = deviceNode.rfind('/');
    const std::string name(slash == std::string_view::npos ? deviceNode : deviceNode.substr(slash + 1));
    // An empty name, as from "/dev/", must stop here: joined to block it would name the block
    // folder itself, which exists and would be taken for a disk.
    if (name.empty())
        return DriveKind::Unknown;
    const fs::path disk = diskFolder(fs::path(sysfsRoot) / "block", name);
    return disk.empty() ? DriveKind::Unknown : kindOfDisk(disk);
}

std::vector<std::string> emptyRemovableDevices(const std::string& sysfsRoot)
{
    std::vector<std::string> devices;
    std::error_code ec;
    for (const auto& disk : fs::directory_iterator(fs::path(sysfsRoot) / "block", ec)) {
        const DriveKind kind = kindOfDisk(disk.path());
        if ((kind == DriveKind::Optical || kind == DriveKind::Removable) &&
            readFirstLine(disk.path() / "size") == "0")
            devices.push_back("/dev/" + disk.path().filename().string());
    }
    // Directory iteration has no defined order.
    std::sort(devices.begin(), devices.end());
    return devices;
}

bool isPseudoFileSystem(std::string_view type)
{
    // tmpfs is not listed, so it counts as a real file system. The array size must match the list:
    // spare elements would be empty and match an empty type.
    static constexpr std::array<std::string_view, 22> pseudo = {
        "proc",       "sysfs",   "devtmpfs", "devpts",         "cgroup",      "cgroup2",
        "pstore",     "bpf",     "tracefs",  "debugfs",        "securityfs",  "mqueue",
        "hugetlbfs",  "fusectl", "configfs", "autofs",         "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs",    "ramfs",    "fuse.gvfsd-fuse"};
    return std::find(pseudo.begin(), pseudo.end(), type) != pseudo.end();
}

} // namespace sorvanta
