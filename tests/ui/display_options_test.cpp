// The option handlers through real widgets over a real temporary folder.
#include "../support/window_fixture.h"

#include <QTest>

using namespace sorvanta;
using namespace sorvanta::test;

// Clicks the window's option buttons over one folder of mixed files and checks the listing each
// click leaves. SetUp shows the window, lists the folder and empties the clipboard log, so the
// first rebuilt() answers only for the test's own clicks. Choices build up within a test, so the
// order of clicks matters.
class DisplayOptionsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("Media/song.mp3");
        tree.file("Media/clip.AVI");
        tree.file("Media/b.mpeg");
        tree.file("Media/c.Mpg");
        tree.file("Media/d.ram");
        tree.file("Media/e.rm");
        tree.file("Media/f.MOV");
        tree.file("Media/README");
        tree.dir("Media/Sub");
        open().show();
        list("Media");
        clipboard.log.clear();
    }
    // Aims near the left edge, where a check box or radio button has its indicator: the middle of
    // a wide button may lie beyond its label, where Qt ignores the click.
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }
    // A rebuild clears the clipboard first.
    bool rebuilt()
    {
        const bool any = clipboard.log.contains(QStringLiteral("clear"));
        clipboard.log.clear();
        return any;
    }
};

TEST_F(DisplayOptionsTest, EveryOptionRebuildsButCopyDoesNot)
{
    // The order counts: Option3 disables Option5 to Option10, and option4 must enable them again
    // before they are clicked. Check1 and Check3 come twice to end as they began.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             Option2(), Option1(), Check1(), Check1(), Check3(), Check3(), Option3(), option4(), Option5(),
             Option7(), Option8(), Option9(), Option10(), Option6(), Command4()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        click(b);
        EXPECT_TRUE(rebuilt());
    }
    click(Check2());
    EXPECT_FALSE(rebuilt());
    click(Check2());
    EXPECT_FALSE(rebuilt());
}

TEST_F(DisplayOptionsTest, VideoAndAllGroups)
{
    click(Option8());
    // Case is ignored in the sorting too: c.Mpg stands before clip.AVI.
    EXPECT_EQ(text(), QStringLiteral("b.mpeg\r\nc.Mpg\r\nclip.AVI\r\nd.ram\r\ne.rm\r\nf.MOV"));
    click(Option10());
    // Eight files; Sub is a folder and is left out.
    EXPECT_EQ(text().split(QStringLiteral("\r\n")).size(), 8);
    EXPECT_TRUE(text().contains(QStringLiteral("README")));
}

TEST_F(DisplayOptionsTest, FolderModeSwitchesTheFileOptionsOffAndBackKeepingTheirChoices)
{
    click(Option8());
    click(Option2());
    click(Option3());
    EXPECT_EQ(text(), QStringLiteral("Sub"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1(), Option2(), Option5(), Option6(), Option7(),
                                                      Option8(), Option9(), Option10()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(Check1()->isEnabled());
    EXPECT_TRUE(Command2()->isEnabled());
    EXPECT_TRUE(Option8()->isSelected());
    EXPECT_TRUE(Option2()->isSelected());

    click(option4());
    EXPECT_TRUE(Option8()->isEnabled());
    // Both choices made before folder mode still act: Option8 picks the six videos, Option2 drops
    // their extensions.
    EXPECT_EQ(text(), QStringLiteral("b\r\nc\r\nclip\r\nd\r\ne\r\nf"));
}

TEST_F(DisplayOptionsTest, TheCutPromptAndTheFullPath)
{
    const QString base = q(tree.path("Media"));
    click(Check3());
    EXPECT_EQ(text(), base + QStringLiteral("/song.mp3"));

    // One reply for each press of Command2 below, in this order; nullopt is Cancel.
    dialogs.inputReplies = {QStringLiteral("5"), std::nullopt, QStringLiteral("abc"), QStringLiteral("0")};
    click(Command2());
    EXPECT_EQ(dialogs.log.last(), QStringLiteral("input|何文字カットしますか|字数カット|0"));
    EXPECT_EQ(form->listing().cutCount(), 5);
    // Five characters, "song.", come off the name, and no path is put before it although Check3
    // stays ticked. That tick brings the path back once the count is 0.
    EXPECT_EQ(text(), QStringLiteral("mp3"));
    EXPECT_FALSE(Check3()->isEnabled());
    EXPECT_TRUE(Check3()->isChecked());

    // Drops the "clear" left by the first cut, which would otherwise pass for the rebuild after
    // Cancel.
    rebuilt();
    click(Command2()); // Cancel keeps the count and still rebuilds
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(form->listing().cutCount(), 5);
    EXPECT_FALSE(Check3()->isEnabled());
    click(Command2()); // refused
    EXPECT_EQ(form->listing().cutCount(), 5);
    EXPECT_EQ(dialogs.log.last(), QStringLiteral("input|何文字カットしますか|字数カット|0"));

    click(Command2());
    EXPECT_EQ(form->listing().cutCount(), 0);
    EXPECT_TRUE(Check3()->isEnabled());
    EXPECT_EQ(text(), base + QStringLiteral("/song.mp3"));
}

TEST_F(DisplayOptionsTest, TheResetAfterACutInFolderMode)
{
    click(Check1());
    click(Option3());
    click(Option2()); // disabled in folder mode: no effect
    dialogs.inputReplies = {QStringLiteral("3")};
    click(Command2());
    // Cutting 3 from "Sub" leaves nothing, but the line stays, with its number and space.
    EXPECT_EQ(text(), QStringLiteral("1 "));
    click(Command4());
    EXPECT_EQ(form->listing().cutCount(), 0);
    EXPECT_TRUE(Check3()->isEnabled());
    EXPECT_TRUE(Option1()->isSelected());
    // The reset selects Option1 without leaving folder mode, so it stays disabled; the numbering
    // is kept as well.
    EXPECT_FALSE(Option1()->isEnabled());
    EXPECT_TRUE(Check1()->isChecked());
    EXPECT_TRUE(Option6()->isSelected());
    EXPECT_EQ(text(), QStringLiteral("1 Sub"));
}

TEST_F(DisplayOptionsTest, TheResetSelectsTheExtensionAgain)
{
    click(Option2());
    EXPECT_EQ(text(), QStringLiteral("song"));
    click(Command4());
    EXPECT_TRUE(Option1()->isSelected());
    EXPECT_EQ(text(), QStringLiteral("song.mp3"));
}
