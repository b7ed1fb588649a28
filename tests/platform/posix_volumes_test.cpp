/*
 * Checks which volume a path lies on, what kind of drive a device is, which removable drives stand
 * empty and which file system types are pseudo ones. The path test passes its mount roots in as a
 * list. The drive tests write a few sysfs-like files into a temporary folder before each test and
 * hand that folder over as the root, so the machine's own drives play no part.
 */
#include "platform/posix_volumes.h"

#include "../support/temp_tree.h"

#include <gtest/gtest.h>

using namespace sorvanta;
using sorvanta::test::TempTree;

TEST(PosixVolumes, VolumeOfAPathIsTheLongestWholeComponentPrefix)
{
    const std::vector<std::u16string> roots = {u"/", u"/media/usb", u"/home"};
    struct Row {
        std::u16string_view path, volume;
    };
    // /media/usb2/x and /homework begin with the letters of a root but not with its whole last
    // component, so both fall back to /.
    const Row rows[] = {
        {u"/", u"/"},
        {u"/etc/x", u"/"},
        {u"/media/usb", u"/media/usb"},
        {u"/media/usb/x/y", u"/media/usb"},
        {u"/media/usb2/x", u"/"},
        {u"/homework", u"/"},
        {u"/home/u", u"/home"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.path.begin(), row.path.end()));
        EXPECT_EQ(volumeRootOf(row.path, roots), row.volume);
    }
    // Not even / is a prefix of a relative path, so no root is left to give.
    EXPECT_EQ(volumeRootOf(u"relative/x", roots), u"");
}

// A small sysfs: an empty CD drive, a CD drive with a disc, an empty card
// reader, a USB stick with a partition, and a fixed disk.
class FakeSysfs : public ::testing::Test {
protected:
    void SetUp() override
    {
        disk("sr0", "0", "0", "5");
        disk("sr1", "1", "1048576", "5");
        disk("sdc", "1", "0", "0");
        disk("sdb", "1", "15000000", "0");
        // The partition has no removable or size file of its own, so /dev/sdb1 can get its kind
        // only from the disk folder around it.
        tree.dir("block/sdb/sdb1");
        disk("nvme0n1", "0", "1000000000", "");
    }
    // An empty scsiType writes no device/type file at all, as for nvme0n1. The values end in a
    // newline, as sysfs writes them.
    void disk(const std::string& name, const std::string& removable, const std::string& size,
              const std::string& scsiType)
    {
        tree.file("block/" + name + "/removable", removable + "\n");
        tree.file("block/" + name + "/size", size + "\n");
        if (!scsiType.empty())
            tree.file("block/" + name + "/device/type", scsiType + "\n");
    }
    TempTree tree;
};

TEST_F(FakeSysfs, DriveKinds)
{
    struct Row {
        const char* device;
        DriveKind kind;
    };
    const Row rows[] = {{"/dev/sr0", DriveKind::Optical},
                        {"/dev/sr1", DriveKind::Optical},
                        {"/dev/sdc", DriveKind::Removable},
                        {"/dev/sdb1", DriveKind::Removable},
                        {"/dev/nvme0n1", DriveKind::Fixed},
                        {"/dev/zz9", DriveKind::Unknown},
                        {"", DriveKind::Unknown}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        EXPECT_EQ(sysfsDriveKind(tree.path(), row.device), row.kind);
    }
}

TEST_F(FakeSysfs, EmptyRemovableDevicesAreListedByTheirNodes)
{
    // sr1 and sdb are removable too, but their size is not 0. The names are expected in sorted
    // order, though sr0 was made first.
    EXPECT_EQ(emptyRemovableDevices(tree.path()), (std::vector<std::string>{"/dev/sdc", "/dev/sr0"}));
}

TEST(PosixVolumes, PseudoFileSystems)
{
    EXPECT_TRUE(isPseudoFileSystem("proc"));
    EXPECT_TRUE(isPseudoFileSystem("cgroup2"));
    EXPECT_FALSE(isPseudoFileSystem("ext4"));
    EXPECT_FALSE(isPseudoFileSystem("vfat"));
    EXPECT_FALSE(isPseudoFileSystem("tmpfs"));
}
