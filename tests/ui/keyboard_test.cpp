// The window driven from the keyboard, and the folder list's mouse and keys.
#include "../support/window_fixture.h"

#include <QApplication>
#include <QSet>
#include <QTest>

#include <filesystem>

using namespace sorvanta;
using namespace sorvanta::test;

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("Music/a.mp3");
        tree.file("Music/Live/b.mp3");
        tree.dir("Music/Demos/Deep");
        tree.dir("Music/Zoo");
        open();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // The folder list's row of a sub-folder entry.
    QRect subFolderRect(int index) const
    {
        const int row = index + Dir1()->count() - Dir1()->subFolderCount();
        return Dir1()->visualItemRect(Dir1()->item(row));
    }
};

TEST_F(KeyboardTest, FocusStartsOnTheFirstControlOfTheTabOrder)
{
    EXPECT_EQ(focused(), Option6()) << (focused() ? focused()->objectName().toStdString() : "none");
}

TEST_F(KeyboardTest, TabReachesEveryControlAndTypesNothingIntoThePane)
{
    list("Music");
    const QString listing = text();
    QSet<QString> reached;
    for (int i = 0; i < 60 && focused(); ++i) {
        reached << focused()->objectName();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    // Tab stops at one option of each group; the arrow keys reach the others.
    for (const char* name : {"Option6", "Option2", "option4", "Command1", "Command2", "Command3", "Command4",
                             "Check1", "Check2", "Check3", "Dir1", "Drive1", "Text1"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " not reached by Tab";
    EXPECT_FALSE(reached.contains(QStringLiteral("File1")));
    Option6()->setFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(focused(), key);
            reached << focused()->objectName();
        }
    }
    for (const char* name : {"Option5", "Option7", "Option8", "Option9", "Option10"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name << " not reached by the arrows";
    Option6()->click();

    Text1()->setFocus();
    QTest::keyClick(Text1(), Qt::Key_Tab);
    EXPECT_NE(focused(), Text1());
    Text1()->setFocus();
    QTest::keyClick(Text1(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(focused(), Text1());
    EXPECT_EQ(text(), listing);
    EXPECT_FALSE(clipboard.text->contains(u'\t'));
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButton)
{
    list("Music");
    Command1()->setFocus();
    QTest::keyClick(Command1(), Qt::Key_Return);
    EXPECT_EQ(tree.read("Music/Music.txt"), "a.mp3\r\n");
}

// A key that presses a button acts when it comes up, never while it is held:
// a dialog the button opens would otherwise get the held key's repeats, and
// Enter's would answer it unasked (任意's folder browser pressing its OK and
// writing into the folder it starts in, the cut prompt taking its 0).
TEST_F(KeyboardTest, AKeyPressesAButtonOnlyWhenItComesUp)
{
    const struct {
        const char* name;
        const char* button;
        Qt::Key key;
        const char* asked;
    } rows[] = {
        {"Return on 任意", "Command3", Qt::Key_Return, "browse|フォルダを選択して下さい|"},
        {"keypad Enter on 任意", "Command3", Qt::Key_Enter, "browse|フォルダを選択して下さい|"},
        {"Space on 任意", "Command3", Qt::Key_Space, "browse|フォルダを選択して下さい|"},
        {"Return on 任意字数カット", "Command2", Qt::Key_Return, "input|何文字カットしますか|字数カット|0"},
    };
    list("Music");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPushButton* button = control<QPushButton>(row.button);
        dialogs.log.clear();
        dialogs.browseReplies = {QString()};
        dialogs.inputReplies = {std::nullopt};
        button->setFocus();
        QTest::keyPress(button, row.key);
        // Held: the repeats a keyboard sends, each as a release and a press.
        for (int i = 0; i < 3; ++i) {
            for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, row.key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(button, &repeat);
            }
        }
        EXPECT_TRUE(button->isDown()) << "a held key shows the button pressed";
        EXPECT_TRUE(dialogs.log.isEmpty()) << "pressed while the key was held";
        QTest::keyRelease(button, row.key);
        EXPECT_FALSE(button->isDown());
        EXPECT_EQ(dialogs.log, QStringList{QString::fromUtf8(row.asked)});
        // The reply the row's dialog did not use.
        dialogs.browseReplies.clear();
        dialogs.inputReplies.clear();
    }
    EXPECT_FALSE(Command5()->isEnabled()) << "a cancelled browser wrote a listing";
    EXPECT_EQ(text(), QStringLiteral("a.mp3")) << "a cancelled cut prompt cut";
}

TEST_F(KeyboardTest, TypeAheadFindsAFolderAndEnterOpensIt)
{
    list("Music");
    Dir1()->setFocus();
    QTest::keyClicks(Dir1(), QStringLiteral("Li"));
    ASSERT_EQ(Dir1()->currentItem()->text(), QStringLiteral("Live"));
    QTest::keyClick(Dir1(), Qt::Key_Return);
    EXPECT_EQ(Dir1()->path(), q(tree.path("Music/Live")));
    EXPECT_EQ(text(), QStringLiteral("b.mp3"));
}

TEST_F(KeyboardTest, BackspaceAndAltUpGoUpAsAClickOnTheListedFolder)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Backspace, Qt::NoModifier},
                                                              {Qt::Key_Up, Qt::AltModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        list("Music/Live");
        QTest::keyClick(Dir1(), key, modifiers);
        EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
        EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music")));
        EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    }
}

TEST_F(KeyboardTest, F5ListsTheFolderAfreshAndAVanishedOneGivesWayToItsParent)
{
    list("Music");
    Option10()->click(); // every file
    Command1()->click(); // exports Music.txt into the folder, and lists nothing anew
    EXPECT_FALSE(text().contains(QStringLiteral("Music.txt")));
    tree.dir("Music/New");
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(text(), QStringLiteral("a.mp3\r\nMusic.txt"));
    EXPECT_EQ(Dir1()->subFolderCount(), 4);

    list("Music/Demos/Deep");
    std::filesystem::remove_all(tree.path("Music/Demos"));
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music")));
}

TEST_F(KeyboardTest, PickingTheDriveOfAVanishedFolderOpensItsNearestAncestor)
{
    list("Music/Demos/Deep");
    std::filesystem::remove_all(tree.path("Music/Demos"));
    emit Drive1()->activated(Drive1()->currentIndex());
    EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Music")));
    EXPECT_EQ(clipboard.text, QStringLiteral("a.mp3"));
    EXPECT_TRUE(dialogs.log.isEmpty());
}

// The first click opens the folder and the list changes under the pointer;
// the second click of the double-click must not open what now lies there.
TEST_F(KeyboardTest, ADoubleClickOpensTheEntryUnderItOnce)
{
    list("Music");
    ASSERT_EQ(Dir1()->subFolder(0), q(tree.path("Music/Demos")));
    const QPoint at = Dir1()->viewport()->mapTo(form.get(), subFolderRect(0).center());
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Dir1()->path(), q(tree.path("Music/Demos")));

    // Two clicks apart from each other open two levels, as they should.
    list("Music");
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_NE(Dir1()->path(), q(tree.path("Music/Demos")));
}

// The folder list shows which entry has the keyboard focus, reached by Tab
// in its place in the Tab order (after the listing mode, before the drive
// chooser) or by a click on an entry.
TEST_F(KeyboardTest, TheFolderListShowsTheKeyboardFocus)
{
    list("Music");
    // A dotted rectangle along the entry's top edge: its pixels alternate,
    // and go once Tab has left.
    const auto dots = [this] {
        const QRect entry = Dir1()->visualItemRect(Dir1()->currentItem());
        const QImage image = Dir1()->viewport()->grab(entry).toImage();
        int changes = 0;
        for (int x = 1; x < image.width(); ++x)
            changes += image.pixel(x, 0) != image.pixel(x - 1, 0);
        return changes > image.width() / 4;
    };
    const auto focusShows = [&] {
        const bool shown = dots();
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), Drive1());
        return shown && !dots();
    };

    QWidget* before = nullptr;
    for (int i = 0; i < 60 && focused() != Dir1(); ++i) {
        before = focused();
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    ASSERT_EQ(focused(), Dir1());
    EXPECT_EQ(before, option4());
    EXPECT_TRUE(focusShows()) << "reached by Tab";

    QTest::mouseClick(Dir1()->viewport(), Qt::LeftButton, {}, subFolderRect(0).center());
    ASSERT_EQ(focused(), Dir1());
    EXPECT_TRUE(focusShows()) << "reached by a click";
}
