// The three export buttons over real files, with a scripted folder browser.
#include "../support/tmpfs_mount.h"
#include "../support/window_fixture.h"

#include "ui/qt_seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace sorvanta;
using namespace sorvanta::test;

class ExportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("Photos/a.mp3");
        tree.file("Photos/曲.mp3");
        tree.file("Other/b.mp3");
        tree.dir("Target");
        open().show();
        list("Photos");
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    bool retryEnabled() const { return Command5()->isEnabled(); }
};

TEST_F(ExportTest, HereWritesThePaneTextAndCrLfIntoTheListedFolder)
{
    EXPECT_FALSE(retryEnabled());
    click(Command1());
    EXPECT_EQ(tree.read("Photos/Photos.txt"), "a.mp3\r\n曲.mp3\r\n");
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Photos")));
    EXPECT_TRUE(retryEnabled());

    // Exporting again replaces the file; typed text is written as typed; the
    // export does not rebuild, so the new file is not listed yet.
    Text1()->moveCursor(QTextCursor::End);
    QTest::keyClick(Text1(), Qt::Key_Return);
    QTest::keyClicks(Text1(), QStringLiteral("typed"));
    click(Command1());
    EXPECT_EQ(tree.read("Photos/Photos.txt"), "a.mp3\r\n曲.mp3\r\ntyped\r\n");
    EXPECT_FALSE(text().contains(QStringLiteral("Photos.txt")));
}

TEST_F(ExportTest, AnEmptyPaneGivesCrLfOnly)
{
    list("Target");
    click(Command1());
    EXPECT_EQ(tree.read("Target/Target.txt"), "\r\n");
}

TEST_F(ExportTest, ChosenFolderCancelAndTheFolderOfTheLastExport)
{
    // Cancel before any export: nothing written, still disabled.
    dialogs.browseReplies = {QString()};
    click(Command3());
    EXPECT_EQ(dialogs.log.last(), QStringLiteral("browse|フォルダを選択して下さい|"));
    EXPECT_TRUE(form->exporter().lastSaveFolder().isEmpty());
    EXPECT_FALSE(retryEnabled());

    // A folder picked with a trailing separator loses it.
    dialogs.browseReplies = {q(tree.path("Target")) + QStringLiteral("/")};
    click(Command3());
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Target")));
    EXPECT_EQ(tree.read("Target/Photos.txt"), "a.mp3\r\n曲.mp3\r\n");
    EXPECT_TRUE(retryEnabled());

    // "1つ前" after moving writes that folder's listing under its own name.
    list("Other");
    click(Command5());
    EXPECT_EQ(tree.read("Target/Other.txt"), "b.mp3\r\n");

    // Cancel after an export keeps the folder and the button.
    dialogs.browseReplies = {QString()};
    click(Command3());
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Target")));
    EXPECT_TRUE(retryEnabled());
}

TEST_F(ExportTest, CancelAfterAFailedExportEnablesTheRetryAgain)
{
    dialogs.browseReplies = {q(tree.path("Missing")), QString()};
    click(Command3());
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Missing")));
    EXPECT_FALSE(retryEnabled());
    click(Command3());
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Missing")));
    EXPECT_TRUE(retryEnabled());
    click(Command5()); // fails again, and stays enabled
    EXPECT_TRUE(retryEnabled());
}

TEST_F(ExportTest, AReadOnlyTargetDisablesTheRetryAndKeepsAnEarlierFile)
{
    TmpfsMount medium(tree.path("Medium"), "64k");
    if (!medium.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    tree.file("Medium/Photos.txt", "earlier");
    ASSERT_TRUE(medium.remountReadOnly());

    dialogs.browseReplies = {q(tree.path("Medium"))};
    click(Command3());
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Medium")));
    EXPECT_FALSE(retryEnabled());
    EXPECT_EQ(tree.read("Medium/Photos.txt"), "earlier");
}

TEST_F(ExportTest, AFullDiskKeepsTheEarlierFileWholeAndTheRetryEnabled)
{
    TmpfsMount disk(tree.path("Photos"), "16k"); // mounted over the listed folder
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    tree.file("Photos/Photos.txt", "earlier listing");
    Text1()->setText(QStringLiteral("short"));
    dialogs.browseReplies = {q(tree.path("Photos"))};
    click(Command3());
    ASSERT_TRUE(retryEnabled());
    EXPECT_EQ(tree.read("Photos/Photos.txt"), "short\r\n");

    Text1()->setText(QString(20000, u'x')); // more than the disk has room for
    disk.fill();
    click(Command5());
    EXPECT_TRUE(retryEnabled()) << "a failed retry leaves 1つ前 enabled";
    EXPECT_EQ(tree.read("Photos/Photos.txt"), "short\r\n");

    click(Command1());
    EXPECT_FALSE(retryEnabled());
    EXPECT_EQ(form->exporter().lastSaveFolder(), q(tree.path("Photos")));
    EXPECT_EQ(tree.read("Photos/Photos.txt"), "short\r\n");
}

// The real Qt folder dialog returns the folder the user picked.
TEST(FolderBrowserSmoke, QtDialogReturnsThePickedFolder)
{
    TempTree tree;
    const QString picked = QString::fromStdString(tree.dir("Picked"));
    QtDialogs dialogs(QFileDialog::DontUseNativeDialog);
    QWidget owner;
    owner.show();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("フォルダを選択して下さい"));
        dialog->selectFile(picked);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(dialogs.browseFolder(&owner, QStringLiteral("フォルダを選択して下さい"),
                                   QString::fromStdString(tree.path())),
              picked);
}
