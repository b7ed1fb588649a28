// Start-up, shut-down and the resize layout through the real window, over a
// temporary program folder.
#include "../support/window_fixture.h"

#include "platform/qt/posix_platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTest>

using namespace sorvanta;
using namespace sorvanta::test;

// Runs the real window from opening to shut-down over a temporary program folder, and checks how
// the settings file, the placement and the layout follow from one another. The fixture makes
// `start` the process's working folder, which is where the window lands when there is no usable
// saved folder. A saved state or a changed `platform` has to be in place before open(), because
// the restore has already happened when it returns. The tests about saving shut the window down
// and read the file back. That file holds five CRLF lines: the quoted folder, then top, left,
// height and width, at 15 units to a pixel.
class StartupTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The working folder belongs to the whole process, so it is noted before setCurrent()
        // below replaces it and put back in TearDown().
        previous_ = QDir::currentPath();
        tree.file("start/a.mp3");
        // A file the default listing leaves out: the tests that list `start` expect `a.mp3` alone.
        tree.file("start/b.txt");
        QDir::setCurrent(q(tree.path("start")));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        QDir::setCurrent(previous_);
    }
    std::string settings() const { return tree.read("program/設定.ini"); }
    void writeSettings(const std::string& bytes) const { tree.file("program/設定.ini", bytes); }

private:
    QString previous_;
};

TEST_F(StartupTest, WithoutASettingsFileTheWindowIsCentredOnTheCurrentFolder)
{
    // The screen is 15000 by 12000 units. With the default window of 7380 by 5310 the expected
    // left is (15000 - 7380) / 2 = 3810 and the top (12000 - 5310) / 2 = 3345.
    platform->screen_ = {0, 0, 1000 * 15, 800 * 15};
    Form1& f = open();
    EXPECT_EQ(f.placement().left(), (1000 * 15 - f.placement().width()) / 2);
    EXPECT_EQ(f.placement().top(), (800 * 15 - f.placement().height()) / 2);
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    EXPECT_EQ(f.listing().currentFolder(), q(tree.path("start")));
    EXPECT_EQ(f.session().appFolder(), q(tree.path("program")));
    EXPECT_TRUE(dialogs.log.isEmpty());
}

TEST_F(StartupTest, ShutDownWritesFiveLinesThatTheNextStartRestores)
{
    tree.file("音楽/曲.mp3");
    {
        // `f` refers to the window that form.reset() destroys, so the block keeps it from being
        // used afterwards.
        Form1& f = open();
        ASSERT_TRUE(openFolder(q(tree.path("音楽"))));
        f.placement().setLeft(150);
        f.placement().setTop(300);
        f.session().shutDown();
        form.reset();
    }
    // Top comes before left, though the test sets left first. The size was never touched, so the
    // last two lines are the default 354 and 492 pixels times 15: 5310 and 7380.
    const std::string expected = "\"" + tree.path("音楽") + "\"\r\n300\r\n150\r\n" +
                                 std::to_string(354 * 15) + "\r\n" + std::to_string(492 * 15) + "\r\n";
    EXPECT_EQ(settings(), expected);

    // Four different numbers, none equal to what was saved above, so two lines read in the wrong
    // order, or a restore that did nothing, would show.
    writeSettings("\"" + tree.path("音楽") + "\"\r\n450\r\n600\r\n6000\r\n9000\r\n");
    Form1& f = open();
    EXPECT_EQ(Dir1()->path(), q(tree.path("音楽")));
    EXPECT_EQ(f.listing().currentFolder(), q(tree.path("音楽")));
    EXPECT_EQ(text(), QStringLiteral("曲.mp3"));
    EXPECT_EQ(f.placement().top(), 450);
    EXPECT_EQ(f.placement().left(), 600);
    EXPECT_EQ(f.placement().height(), 6000);
    EXPECT_EQ(f.placement().width(), 9000);
    EXPECT_EQ(Drive1()->drive(), QStringLiteral("/"));
}

TEST_F(StartupTest, TheRootIsWrittenAsLineOne)
{
    Form1& f = open();
    ASSERT_TRUE(openFolder(QStringLiteral("/")));
    f.session().shutDown();
    // Five bytes are the quote, the slash, the quote, CR and LF, so the root must appear as a
    // single slash with nothing after it.
    EXPECT_EQ(settings().substr(0, 5), "\"/\"\r\n");
}

TEST_F(StartupTest, ZeroOrNegativeValuesLeaveThatPropertyAlone)
{
    // The unusable top and left come before a good height and width, which shows that a skipped
    // value does not stop the lines after it from being applied.
    writeSettings("\"" + tree.path("start") + "\"\r\n0\r\n-15\r\n6000\r\n9000\r\n");
    Form1& f = open();
    EXPECT_EQ(f.placement().height(), 6000);
    EXPECT_EQ(f.placement().width(), 9000);
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
}

TEST_F(StartupTest, ADeletedFolderRunsTheRecoveryWithTheWarningByDriveKind)
{
    tree.file("other/c.mp3");
    writeSettings("\"" + tree.path("deleted") + "\"\r\n450\r\n600\r\n6000\r\n9000\r\n");
    // The kind of the drive selects the warning: Optical gives the CD-ROM text here, and Removable
    // gives the floppy text in the test with a line that is not a number.
    platform->kinds_[u"/"] = DriveKind::Optical;
    Form1& f = open();
    EXPECT_EQ(dialogs.log, QStringList({"message|CD-ROMは入っていません|空です|critical"}));
    // The placement is applied before the window shows, whatever the folder.
    EXPECT_EQ(f.placement().height(), 6000);
    EXPECT_EQ(Drive1()->drive(), QStringLiteral("/"));
    // The deleted folder is replaced by the working folder, not by its sibling `other`.
    EXPECT_EQ(f.listing().currentFolder(), q(tree.path("start")));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
}

TEST_F(StartupTest, ALineThatIsNotANumberKeepsWhatWasAppliedBeforeIt)
{
    platform->kinds_[u"/"] = DriveKind::Removable;
    // Lines are applied as they are read: the top of 450 is already in place when `left` fails to
    // parse, and the height of 6000 behind it is never reached. The folder in line one exists, so
    // the warning comes from the bad number alone.
    writeSettings("\"" + tree.path("start") + "\"\r\n450\r\nleft\r\n6000\r\n9000\r\n");
    Form1& f = open();
    EXPECT_EQ(f.placement().top(), 450);
    EXPECT_NE(f.placement().height(), 6000);
    EXPECT_EQ(dialogs.log, QStringList({"message|フロッピーは入っていません|空です|critical"}));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
}

TEST_F(StartupTest, AFailedShutDownKeepsTheEarlierFileWhole)
{
    writeSettings("\"" + tree.path("start") + "\"\r\n1\r\n2\r\n3000\r\n4000\r\n");
    const std::string before = settings();
    // A folder that cannot be made: a file stands where it would go.
    platform->settings_ = u16(q(tree.file("program/blocker") + "/settings"));
    Form1& f = open();
    f.session().shutDown();
    EXPECT_EQ(settings(), before);
}

TEST_F(StartupTest, TheWindowIconIsDrawnAtEverySizeADesktopAsksFor)
{
    Form1& f = open();
    f.show();
    const QIcon icon = f.windowIcon();
    for (const int side : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(side);
        // A fixed format with an alpha channel lets the loop below read transparency the same way
        // at each size.
        const QImage drawn = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        // QIcon may hand back a smaller pixmap than the one asked for, so the size is checked
        // before pixels are read by `side`.
        ASSERT_EQ(drawn.size(), QSize(side, side));
        // A picture, not a blank square.
        int painted = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                painted += qAlpha(drawn.pixel(x, y)) > 0;
        // More than a quarter of the pixels must not be fully transparent; at 16 that is more than
        // 64 of 256.
        EXPECT_GT(painted, side * side / 4);
    }
}

TEST_F(StartupTest, TheFirstLayoutSplitsTheWindow)
{
    Form1& f = open();
    f.show(); // the first display runs the layout
    // The 492 pixel width is halved into two columns of 246. In the left one the folder list
    // starts at 21 and is 217 high, so the frames below it begin at 238.
    ASSERT_EQ(f.size(), QSize(7380 / 15, 5310 / 15));
    EXPECT_EQ(Text1()->geometry(), QRect(246, -2, 246, 354));
    EXPECT_EQ(Drive1()->width(), 246);
    EXPECT_EQ(Dir1()->geometry(), QRect(0, 21, 246, 217));
    for (QWidget* frame :
         {static_cast<QWidget*>(Frame1()), static_cast<QWidget*>(Frame2()), static_cast<QWidget*>(Frame3())})
        EXPECT_EQ(frame->y(), 238);
    EXPECT_EQ(Frame4()->y(), 238 + 69);

    // Narrowing after widening leaves the columns where they were.
    f.resize(1200, 354);
    // Half of 1200. At 400 the split stays at 600, so the text pane then begins beyond the
    // window's right edge.
    EXPECT_EQ(Text1()->x(), 600);
    f.resize(400, 354);
    EXPECT_EQ(Text1()->x(), 600);
    EXPECT_EQ(Dir1()->width(), 600);
}

TEST_F(StartupTest, AnUnchangedCloseLeavesTheSettingsFileAlone)
{
    open().session().shutDown();
    form.reset();
    const std::string written = settings();
    const QString path = q(tree.path("program/設定.ini"));
    // A time far in the past marks the file. Rewriting the same bytes would pass a comparison of
    // contents, but it would change this time.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        // setFileTime() needs an open file, and the block closes it again before the window reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    open().session().shutDown(); // restored as written, closed unmoved
    EXPECT_EQ(settings(), written);
    EXPECT_EQ(QFileInfo(path).lastModified(), old);

    form.reset();
    Form1& f = open();
    // 150 units are 10 pixels, enough to make the placement differ from the saved one.
    f.placement().setLeft(f.placement().left() + 150); // moved: written again
    f.session().shutDown();
    EXPECT_NE(settings(), written);
    EXPECT_NE(QFileInfo(path).lastModified(), old);
}

TEST_F(StartupTest, AMissingSettingsFolderIsMadeAtShutDown)
{
    platform->settings_ = u16(q(tree.path("config/sorvanta")));
    Form1& f = open();
    f.session().shutDown();
    EXPECT_EQ(tree.read("config/sorvanta/設定.ini").substr(0, 1), "\"");
}

// Placements no window can have, or that lie off the screens there are now,
// restore a whole window on a screen: 1280 x 900 pixels under a 30-pixel panel.
TEST_F(StartupTest, ARestoredPlacementLiesWholeOnTheScreen)
{
    struct Row {
        const char* name;
        const char* lines; // top, left, height, width
        float top, left, height, width;
    };
    // The usable area runs from 0 to 19200 across and from 450 to 13500 down. In the first row the
    // size fits, so only the position moves: left to 19200 - 12000 = 7200, top to 13500 - 9000 =
    // 4500. The second row is raised to the minimum size where it stands. The last two are cut to
    // the whole area, which forces left 0 and top 450.
    const Row rows[] = {
        {"saved at scale 2 on a larger screen", "20000\r\n24000\r\n9000\r\n12000\r\n", 4500, 7200, 9000,
         12000},
        {"a width and height of a few units", "600\r\n900\r\n7\r\n1\r\n", 600, 900, kMinimumRestoredHeight,
         kMinimumRestoredWidth},
        {"1E+09", "600\r\n900\r\n1E+09\r\n1E+09\r\n", 450, 0, 13050, 19200},
        {"3.402823E+38", "600\r\n900\r\n3.402823E+38\r\n3.402823E+38\r\n", 450, 0, 13050, 19200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform->screens_ = {{0, 450, 19200, 13050}};
        writeSettings("\"" + tree.path("start") + "\"\r\n" + row.lines);
        Form1& f = open();
        f.show();
        // The outer size is kept once the window is framed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.placement().width() == row.width; }, 1000));
        EXPECT_EQ(f.placement().top(), row.top);
        EXPECT_EQ(f.placement().left(), row.left);
        EXPECT_EQ(f.placement().height(), row.height);
        EXPECT_EQ(f.placement().width(), row.width);
        EXPECT_TRUE(f.isVisible());
        // The window goes before the next row, so that each row is restored by a new one from its
        // own file.
        form.reset();
    }
}

// The window cannot be made smaller by hand than the restore makes it, so a
// window made as small as it goes comes back at the same size.
TEST_F(StartupTest, TheSmallestWindowByHandIsTheSmallestRestored)
{
    platform->screens_ = {{0, 0, 19200, 13050}};
    Form1& f = open();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Far below the minimum: Qt holds resize() to the widget's minimum size, which has to agree
    // with the limits the restore uses.
    f.resize(40, 30); // as a drag of the border asks for
    EXPECT_EQ(f.placement().width(), kMinimumRestoredWidth);
    EXPECT_EQ(f.placement().height(), kMinimumRestoredHeight);
    form->close();
    form.reset();

    Form1& again = open();
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.placement().width(), kMinimumRestoredWidth);
    EXPECT_EQ(again.placement().height(), kMinimumRestoredHeight);
    // Asked again on the restored window, because a minimum that was lost or changed by the
    // restore would show only here.
    again.resize(40, 30);
    EXPECT_EQ(again.placement().width(), kMinimumRestoredWidth);
    EXPECT_EQ(again.placement().height(), kMinimumRestoredHeight);
}

TEST_F(StartupTest, OnlyTheTopRestoredLeavesTheLeftWhereTheWindowSystemPutIt)
{
    // Zero leaves a property alone, so only the top is taken from the file. The left is not
    // centred as it is without a settings file, and the width stays at the default 7380.
    writeSettings("\"" + tree.path("start") + "\"\r\n600\r\n0\r\n0\r\n0\r\n");
    Form1& f = open();
    EXPECT_EQ(f.placement().top(), 600);
    EXPECT_EQ(f.placement().left(), 0); // where a new window is put here
    EXPECT_EQ(f.placement().width(), 7380);
}
