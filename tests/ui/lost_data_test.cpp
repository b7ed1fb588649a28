// The listing and settings files when the disk is full, a file-size limit is
// reached, or the path names something that is not a regular file: a failed
// write keeps the earlier file whole and shows as failed, and the window never
// waits on a FIFO.
#include "../support/file_size_limit.h"
#include "../support/tmpfs_mount.h"
#include "../support/window_fixture.h"

#include <QTest>

#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace sorvanta;
using namespace sorvanta::test;
namespace fs = std::filesystem;

namespace {

// File sizes on both sides of the 16 KiB a buffered writer holds back until
// its last flush.
constexpr std::size_t kSizes[] = {100, 16383, 16384, 16385, 20000};

const std::string kEarlierListing = std::string(379, 'e') + "\r\n"; // 381 bytes

} // namespace

class LostDataTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("music/a.mp3");
    }
    // A pane whose listing file, with its closing CR LF, is `bytes` long.
    void paneOfFileSize(std::size_t bytes)
    {
        Text1()->setText(QString(static_cast<qsizetype>(bytes - 2), u'x'));
    }
    void exportHere() { QTest::mouseClick(Command1(), Qt::LeftButton); }
    bool retryEnabled() const { return Command5()->isEnabled(); }
    std::string listingFile() const { return tree.read("music/music.txt"); }
    std::string settingsFile() const { return tree.read("program/設定.ini"); }
    void writeSettings() const
    {
        tree.file("program/設定.ini", "\"" + tree.path("music") + "\"\r\n1\r\n2\r\n3000\r\n4000\r\n");
    }
};

TEST_F(LostDataTest, AnExportPastTheFileSizeLimitFailsAndKeepsTheEarlierFile)
{
    open();
    list("music");
    for (const rlim_t limit : {rlim_t{50}, rlim_t{16384}}) {
        for (const std::size_t size : kSizes) {
            SCOPED_TRACE("limit " + std::to_string(limit) + ", " + std::to_string(size) + " bytes");
            tree.file("music/music.txt", kEarlierListing);
            paneOfFileSize(size);
            {
                FileSizeLimit limited(limit);
                ASSERT_TRUE(limited.set());
                exportHere();
            }
            const bool fits = size <= limit;
            EXPECT_EQ(retryEnabled(), fits);
            EXPECT_EQ(listingFile().size(), fits ? size : kEarlierListing.size());
            EXPECT_TRUE(listingFile() == (fits ? std::string(size - 2, 'x') + "\r\n" : kEarlierListing));
        }
    }
}

TEST_F(LostDataTest, AnExportToAFullDiskFailsAndKeepsTheEarlierFile)
{
    TmpfsMount disk(tree.path("music"), "64k");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    tree.file("music/a.mp3");
    open();
    list("music");
    tree.file("music/music.txt", kEarlierListing);
    disk.fill();
    for (const std::size_t size : kSizes) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        paneOfFileSize(size);
        exportHere();
        EXPECT_FALSE(retryEnabled());
        EXPECT_TRUE(listingFile() == kEarlierListing);
        EXPECT_EQ(fs::directory_iterator(tree.path("music")) == fs::directory_iterator(), false);
    }
    // Nothing of the failed writes is left beside the file.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tree.path("music")))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.mp3", "filler", "music.txt"}));
}

TEST_F(LostDataTest, ASettingsSaveThatCannotBeWrittenKeepsTheEarlierFile)
{
    writeSettings();
    const std::string earlier = settingsFile();
    {
        Form1& f = open();
        f.placement().setLeft(f.placement().left() + 150); // a change, so the close writes
        FileSizeLimit limited(10);
        ASSERT_TRUE(limited.set());
        f.session().shutDown();
    }
    form.reset();
    EXPECT_EQ(settingsFile(), earlier);

    TmpfsMount disk(tree.path("program"), "16k");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    writeSettings();
    Form1& f = open();
    f.placement().setLeft(f.placement().left() + 150);
    disk.fill();
    f.session().shutDown();
    EXPECT_EQ(settingsFile(), earlier);
}

// A settings file linked to a device node (the usual way to stop a program
// saving), or a FIFO in its place: the window starts and closes, and the node
// or FIFO is still there.
TEST_F(LostDataTest, ASettingsFileThatIsNoRegularFileIsLeftAlone)
{
    const std::string settings = tree.path("program/設定.ini");
    const std::string node = tree.path("null");
    struct Row {
        const char* name;
        bool (*make)(const std::string& settings, const std::string& node);
        mode_t kind;
    };
    const Row rows[] = {
        {"a FIFO", [](const std::string& s, const std::string&) { return mkfifo(s.c_str(), 0666) == 0; },
         S_IFIFO},
        {"a link to a device node",
         [](const std::string& s, const std::string& n) {
             return mknod(n.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                    symlink(n.c_str(), s.c_str()) == 0;
         },
         S_IFCHR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(settings);
        fs::remove(node);
        if (!row.make(settings, node)) {
            std::printf("[  NOTE    ] %s cannot be made here; that row is skipped\n", row.name);
            continue;
        }
        Form1& f = open();
        f.placement().setLeft(f.placement().left() + 150);
        f.session().shutDown();
        form.reset();
        struct stat st;
        ASSERT_EQ(stat(settings.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, row.kind);
    }
}

TEST_F(LostDataTest, TheTemporaryFileOfAKilledCloseIsRemovedAtTheNextStart)
{
    writeSettings();
    tree.file("program/設定.ini.~sorvanta-tmp.Xy7pQ2", "\"/\"\r\n");
    for (const char* copy : {"program/設定.ini.backup", "program/設定.ini.BACKUP", "program/設定.ini.old001"})
        tree.file(copy, "a copy the user made");
    open();
    EXPECT_FALSE(fs::exists(tree.path("program/設定.ini.~sorvanta-tmp.Xy7pQ2")));
    for (const char* copy : {"program/設定.ini.backup", "program/設定.ini.BACKUP", "program/設定.ini.old001"})
        EXPECT_EQ(tree.read(copy), "a copy the user made") << copy;
    EXPECT_EQ(Dir1()->path(), q(tree.path("music")));
}
