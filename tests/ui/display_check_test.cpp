// The rebuild over real folders through the real window.
#include "../support/window_fixture.h"

#include <filesystem>

using namespace sorvanta;
using namespace sorvanta::test;

// Lists real temporary folders through the real window and compares the pane, the recorded
// clipboard calls and the current folder with what the disk holds. SetUp opens the window and then
// empties the clipboard log, so a log seen in a test holds only the calls that test caused. Tests
// build their tree first, then open and list a folder; some change the disk or an option in
// between.
class DisplayCheckTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        open();
        clipboard.log.clear();
    }
};

TEST_F(DisplayCheckTest, ListsMatchingFilesInNaturalOrderAndCopiesThem)
{
    tree.file("Music/track10.mp3");
    tree.file("Music/track2.MP3");
    tree.file("Music/曲.wav");
    tree.file("Music/notes.txt");
    tree.file("Music/.hidden.mp3");
    tree.dir("Music/Jazz.mp3"); // a folder is no file, whatever its name
    list("Music");

    // Digits compare as numbers, so 2 comes before 10, and .MP3 matches whatever its case.
    EXPECT_EQ(text(), QStringLiteral("track2.MP3\r\ntrack10.mp3\r\n曲.wav"));
    // With copying unticked the log is a single "clear", so the second "clear" and the "set"
    // belong to the copy.
    EXPECT_EQ(clipboard.log, QStringList({"clear", "clear", "set"}));
    EXPECT_EQ(clipboard.text, text());
    EXPECT_EQ(File1()->path(), q(tree.path("Music")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music")));
}

TEST_F(DisplayCheckTest, CopyUntickedLeavesTheClipboardEmpty)
{
    tree.file("Music/a.mp3");
    Check2()->setChecked(false);
    list("Music");
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    EXPECT_EQ(clipboard.log, QStringList({"clear"}));
    EXPECT_FALSE(clipboard.text.has_value());
}

TEST_F(DisplayCheckTest, AnEmptyFolderGivesAnEmptyPaneAndClipboardButStillMoves)
{
    tree.file("Music/a.mp3");
    list("Music");
    tree.dir("Empty");
    list("Empty");
    EXPECT_EQ(text(), QString());
    // An empty text was set here, unlike the unticked case, where the clipboard holds no value at
    // all.
    EXPECT_EQ(clipboard.text, QString());
    EXPECT_EQ(File1()->path(), q(tree.path("Empty")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Empty")));
}

TEST_F(DisplayCheckTest, RootIsRecordedAsItself)
{
    ASSERT_TRUE(openFolder(QStringLiteral("/")));
    form->listing().rebuild();
    EXPECT_EQ(form->listing().currentFolder(), QStringLiteral("/"));
    EXPECT_EQ(File1()->path(), QStringLiteral("/"));
}

TEST_F(DisplayCheckTest, SubFolderModeWithNumbersAndFullPath)
{
    tree.dir("Music/Rock");
    tree.dir("Music/Jazz");
    tree.dir("Music/.git");
    tree.file("Music/a.mp3");
    Option3()->setChecked(true);
    Check1()->setChecked(true);
    Check3()->setChecked(true);
    list("Music");
    const QString base = q(tree.path("Music"));
    // Numbers count only the folders shown: .git is skipped and takes none.
    EXPECT_EQ(text(), QStringLiteral("1 %1/Jazz\r\n2 %1/Rock").arg(base));
}

TEST_F(DisplayCheckTest, AVanishedFolderShowsAnEmptyListingUnderItsOwnName)
{
    tree.file("Gone/a.mp3");
    tree.file("Other/b.mp3");
    list("Other");
    list("Gone");
    // The folder must go after it was listed: rebuild then works on a folder already open, and
    // must not fall back to Other.
    std::filesystem::remove_all(tree.path("Gone"));
    form->listing().rebuild();
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Gone")));
    EXPECT_EQ(File1()->count(), 0);
}

TEST_F(DisplayCheckTest, OddNamesGiveExactlyOneLineEach)
{
    tree.file("Odd/a\nb.mp3");
    tree.file("Odd/c\rd.mp3");
    tree.file(std::string("Odd/caf\xE9.mp3"));
    tree.file("Odd/nb\u00A0sp\u2028ls.mp3");
    list("Odd");
    // A CR or LF inside a name becomes U+FFFD, as does the lone byte E9, which is not valid UTF-8.
    // U+2028 stays, since only CR LF parts the lines.
    const QStringList lines = text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << text().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("a\uFFFDb.mp3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("c\uFFFDd.mp3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("caf\uFFFD.mp3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("nb\u00A0sp\u2028ls.mp3")));
}
