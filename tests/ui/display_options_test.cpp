// The option handlers through real widgets over a real temporary folder.
#include "../support/window_fixture.h"

#include <QTest>

using namespace sorvanta;
using namespace sorvanta::test;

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
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             form->Option2, form->Option1, form->Check1, form->Check1, form->Check3, form->Check3,
             form->Option3, form->option4, form->Option5, form->Option7, form->Option8, form->Option9,
             form->Option10, form->Option6, form->Command4}) {
        SCOPED_TRACE(b->objectName().toStdString());
        click(b);
        EXPECT_TRUE(rebuilt());
    }
    click(form->Check2);
    EXPECT_FALSE(rebuilt());
    click(form->Check2);
    EXPECT_FALSE(rebuilt());
}

TEST_F(DisplayOptionsTest, VideoAndAllGroups)
{
    click(form->Option8);
    EXPECT_EQ(text(), QStringLiteral("b.mpeg\r\nc.Mpg\r\nclip.AVI\r\nd.ram\r\ne.rm\r\nf.MOV"));
    click(form->Option10);
    EXPECT_EQ(text().split(QStringLiteral("\r\n")).size(), 8);
    EXPECT_TRUE(text().contains(QStringLiteral("README")));
}

TEST_F(DisplayOptionsTest, FolderModeSwitchesTheFileOptionsOffAndBackKeepingTheirChoices)
{
    click(form->Option8);
    click(form->Option2);
    click(form->Option3);
    EXPECT_EQ(text(), QStringLiteral("Sub"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->Option1, form->Option2, form->Option5, form->Option6,
                                         form->Option7, form->Option8, form->Option9, form->Option10})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->Check1->isEnabled());
    EXPECT_TRUE(form->Command2->isEnabled());
    EXPECT_TRUE(form->Option8->isSelected());
    EXPECT_TRUE(form->Option2->isSelected());

    click(form->option4);
    EXPECT_TRUE(form->Option8->isEnabled());
    EXPECT_EQ(text(), QStringLiteral("b\r\nc\r\nclip\r\nd\r\ne\r\nf"));
}

TEST_F(DisplayOptionsTest, TheCutPromptAndTheFullPath)
{
    const QString base = q(tree.path("Media"));
    click(form->Check3);
    EXPECT_EQ(text(), base + QStringLiteral("/song.mp3"));

    dialogs.inputReplies = {QStringLiteral("5"), std::nullopt, QStringLiteral("abc"), QStringLiteral("0")};
    click(form->Command2);
    EXPECT_EQ(dialogs.log.last(), QStringLiteral("input|何文字カットしますか|字数カット|0"));
    EXPECT_EQ(form->listing().cutCount, 5);
    EXPECT_EQ(text(), QStringLiteral("mp3"));
    EXPECT_FALSE(form->Check3->isEnabled());
    EXPECT_TRUE(form->Check3->isChecked());

    rebuilt();
    click(form->Command2); // Cancel keeps the count and still rebuilds
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(form->listing().cutCount, 5);
    EXPECT_FALSE(form->Check3->isEnabled());
    click(form->Command2); // refused
    EXPECT_EQ(form->listing().cutCount, 5);
    EXPECT_EQ(dialogs.log.last(), QStringLiteral("input|何文字カットしますか|字数カット|0"));

    click(form->Command2);
    EXPECT_EQ(form->listing().cutCount, 0);
    EXPECT_TRUE(form->Check3->isEnabled());
    EXPECT_EQ(text(), base + QStringLiteral("/song.mp3"));
}

TEST_F(DisplayOptionsTest, TheResetAfterACutInFolderMode)
{
    click(form->Check1);
    click(form->Option3);
    click(form->Option2); // disabled in folder mode: no effect
    dialogs.inputReplies = {QStringLiteral("3")};
    click(form->Command2);
    EXPECT_EQ(text(), QStringLiteral("1 "));
    click(form->Command4);
    EXPECT_EQ(form->listing().cutCount, 0);
    EXPECT_TRUE(form->Check3->isEnabled());
    EXPECT_TRUE(form->Option1->isSelected());
    EXPECT_FALSE(form->Option1->isEnabled());
    EXPECT_TRUE(form->Check1->isChecked());
    EXPECT_TRUE(form->Option6->isSelected());
    EXPECT_EQ(text(), QStringLiteral("1 Sub"));
}

TEST_F(DisplayOptionsTest, TheResetSelectsTheExtensionAgain)
{
    click(form->Option2);
    EXPECT_EQ(text(), QStringLiteral("song"));
    click(form->Command4);
    EXPECT_TRUE(form->Option1->isSelected());
    EXPECT_EQ(text(), QStringLiteral("song.mp3"));
}
