// The drive change and the folder click through the real window.
#include "../support/tmpfs_mount.h"
#include "../support/window_fixture.h"

#include <QDir>
#include <QTest>

using namespace sorvanta;
using namespace sorvanta::test;

// Drives the window by picking drives and clicking folder entries, then checks that the folder
// list, the listing's current folder, the pane text and the logged dialogs agree. The volumes and
// their kinds come from the fixture's platform object, so missing discs need no hardware, while
// the folders are real ones in the test tree. SetUp fills in the platform before it opens the
// window, and the tests then change the platform, the tree or the selection and look at the
// result.
class NavigationTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("Music/Live/a.mp3");
        tree.file("Music/b.mp3");
        platform->volumes_.push_back({u16(q(tree.path("Music"))), u"music"});
        platform->volumes_.push_back({u"/dev/sr0", u"/dev/sr0"});
        platform->volumes_.push_back({u"/dev/sdz", u"/dev/sdz"});
        // This one gets no kind below, and the table of empty drives expects no message for it.
        platform->volumes_.push_back({u"/dev/sorvanta-gone", u"/dev/sorvanta-gone"});
        platform->kinds_[u"/dev/sr0"] = DriveKind::Optical;
        platform->kinds_[u"/dev/sdz"] = DriveKind::Removable;
        open();
        // Drops whatever opening the window logged, so the tests compare only their own messages.
        dialogs.log.clear();
    }
    // Index 0 is the first sub-folder and negative indexes count back through the entries above
    // it. With 5 entries of which 1 is a sub-folder, 0 gives row 4, -1 gives row 3 (the listed
    // folder) and -4 gives row 0 (the root).
    void clickEntry(int index)
    {
        // The list's own click path: the entry at a row, as a mouse release gives it.
        const int row = index + Dir1()->count() - Dir1()->subFolderCount();
        emit Dir1()->itemClicked(Dir1()->item(row));
    }
};

TEST_F(NavigationTest, AReadyDriveIsListedWithoutAMessage)
{
    ASSERT_TRUE(pickDrive(q(tree.path("Music"))));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music")));
    EXPECT_EQ(text(), QStringLiteral("b.mp3"));
    EXPECT_TRUE(dialogs.log.isEmpty());
}

TEST_F(NavigationTest, AnEmptyDriveWarnsByKindThenFallsBackToTheProgramsDrive)
{
    struct Row {
        const char16_t* drive;
        QStringList messages;
    };
    const Row rows[] = {
        {u"/dev/sr0", {"message|CD-ROMは入っていません|空です|critical"}},
        {u"/dev/sdz", {"message|フロッピーは入っていません|空です|critical"}},
        {u"/dev/sorvanta-gone", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromStdU16String(row.drive).toStdString());
        // Each row starts away from the root, so finding "/" afterwards proves that the fallback
        // moved there.
        list("Music/Live");
        dialogs.log.clear();
        ASSERT_TRUE(pickDrive(QString::fromStdU16String(row.drive)));
        EXPECT_EQ(dialogs.log, row.messages);
        EXPECT_EQ(Drive1()->drive(), QStringLiteral("/"));
        EXPECT_EQ(Dir1()->path(), QStringLiteral("/"));
        EXPECT_EQ(form->listing().currentFolder(), QStringLiteral("/"));
    }
}

TEST_F(NavigationTest, TheRecoveryEndsWhenTheProgramsDriveFailsToo)
{
    // The drive to fall back to is now the one that just failed. One message and an unchanged
    // folder show that the recovery is not tried over and over.
    platform->program_ = u"/dev/sr0/sorvanta"; // running from the missing disc
    list("Music");
    ASSERT_TRUE(pickDrive(QStringLiteral("/dev/sr0")));
    EXPECT_EQ(dialogs.log, QStringList({"message|CD-ROMは入っていません|空です|critical"}));
    EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
}

TEST_F(NavigationTest, ClicksOpenSubFoldersGoUpAndStopAtTheRoot)
{
    list("Music");
    ASSERT_EQ(Dir1()->subFolderCount(), 1);
    clickEntry(0);
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music/Live")));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    clickEntry(-1); // the listed folder: its parent
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music")));
    // The negated count of entries above the sub-folders cancels out in clickEntry and always
    // gives row 0.
    clickEntry(-(Dir1()->count() - Dir1()->subFolderCount())); // the root entry
    EXPECT_EQ(Dir1()->path(), QStringLiteral("/"));
    // At the root the listed folder has no parent, so this click must change nothing.
    clickEntry(-1);
    EXPECT_EQ(Dir1()->path(), QStringLiteral("/"));
}

TEST_F(NavigationTest, AVanishedFolderClickLeavesEverythingAsItWas)
{
    list("Music");
    // Removed behind the window's back: the entry is still in the list and can be clicked.
    QDir(q(tree.path("Music/Live"))).removeRecursively();
    clickEntry(0);
    EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
    EXPECT_EQ(text(), QStringLiteral("b.mp3"));
    EXPECT_TRUE(dialogs.log.isEmpty());
}

// A volume mounted while the window is open appears in the drive chooser
// without the user opening it: the mount table is watched.
TEST_F(NavigationTest, AVolumeMountedLaterAppearsInTheDriveChooser)
{
    const int before = Drive1()->count();
    // Announced before the mount, because the mount is what makes the window read the volumes
    // again.
    platform->volumes_.push_back({u16(q(tree.path("stick"))), u"stick"});
    TmpfsMount stick(tree.path("stick"), "16k");
    if (!stick.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drive1()->count() == before + 1; }, 2000));
}

TEST_F(NavigationTest, TheFolderListShowsAnOpenFolderAboveItsClosedSubFolders)
{
    // Pictures of the toolkit's own, not of a desktop theme that may be missing.
    list("Music");
    ASSERT_EQ(Dir1()->subFolderCount(), 1);
    // With exactly one sub-folder, the last row is that closed folder and the row before it is the
    // open, listed one.
    const QImage open = Dir1()->item(Dir1()->count() - 2)->icon().pixmap(16).toImage();
    const QImage closed = Dir1()->item(Dir1()->count() - 1)->icon().pixmap(16).toImage();
    EXPECT_FALSE(open.isNull());
    EXPECT_FALSE(closed.isNull());
    EXPECT_NE(open, closed);
}
