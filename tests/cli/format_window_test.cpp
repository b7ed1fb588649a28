// The window's 書式: the dialog driven by object name, its file beside
// 設定.ini read back, and the window's export equal to `--output` with the
// same choices, byte for byte.
#include "../support/window_fixture.h"
#include "ui/format_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

#include <sys/stat.h>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// Runs the built program to its end and hands back its raw standard output. The checks here are
// non-fatal, as a function that returns a value cannot use ASSERT, so a failed run shows up in the
// calling test and its bytes are still returned.
QByteArray programOutput(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits this process's environment, which has a platform set up for the window.
    // Without these three names the command line has to work with no display at all.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SORVANTA_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// Picks an entry by its item data, the same words the command line and 書式.ini use, so the shown
// text may change freely. A missing value ends only this helper: the box keeps its entry and the
// test goes on with the failure recorded.
void choose(QComboBox* box, const QString& value)
{
    const int index = box->findData(value);
    ASSERT_GE(index, 0) << value.toStdString();
    box->setCurrentIndex(index);
}

} // namespace

// The four sizes 2048, 300, 5 and 0 all differ, so a sort by size has exactly one order and needs
// no rule for ties. The names bring in a comma, quotes and characters outside ASCII.
class FormatWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("曲集/a,b.mp3", std::string(300, 'x'));
        tree.file("曲集/say \"hi\".mp3", std::string(5, 'x'));
        tree.file("曲集/①髙～.mp3", std::string(2048, 'x'));
        tree.file("曲集/README.wav");
        open().show();
        form->activateWindow();
        // The shortcut needs an active window to reach. A fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        list("曲集");
    }

    std::string formatFile() const { return tree.path("program/書式.ini"); }

    // Sends Ctrl+Shift+F and returns the dialog that is visible afterwards, or null with a
    // recorded failure. Callers assert the pointer themselves, since no fatal check can be made in
    // a function with a result.
    FormatDialog* openByShortcut()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        // One closed a moment ago may wait for its deletion.
        FormatDialog* dialog = nullptr;
        for (FormatDialog* d : form->findChildren<FormatDialog*>(QStringLiteral("FormatDialog"))) {
            if (d->isVisible())
                dialog = d;
        }
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Finds a control at any depth below the dialog by type and object name together, so a control
    // of another type under the same name counts as not found. The name goes into the message
    // because the null pointer alone would not tell which one was missing.
    template <typename T> T* in(FormatDialog* dialog, const char* name)
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// Follows one set of choices through every place it reaches: the dialog, the pane, 書式.ini, the
// export, the command line and a second window. Each step relies on what the one before it left
// behind.
TEST_F(FormatWindowTest, ChoicesListExportAndKeepTheirFile)
{
    FormatDialog* dialog = openByShortcut();
    ASSERT_NE(dialog, nullptr);
    choose(in<QComboBox>(dialog, "formatPreset"), QStringLiteral("template"));
    auto* line = in<QLineEdit>(dialog, "formatTemplate");
    ASSERT_TRUE(line->isEnabled());
    // {n:2} is a valid field, so the error has to single out {nmae} and not reject the line as a
    // whole.
    QTest::keyClicks(line, QStringLiteral("{n:2} {nmae}"));
    EXPECT_EQ(in<QLabel>(dialog, "formatTemplateError")->text(), QStringLiteral("「{nmae}」は使えません"));
    line->clear();
    QTest::keyClicks(line, QStringLiteral("{n:2}|{name}|{size}"));
    EXPECT_TRUE(in<QLabel>(dialog, "formatTemplateError")->text().isEmpty());
    choose(in<QComboBox>(dialog, "formatSort"), QStringLiteral("size"));
    // Clicks near the corner, on the box itself, as the middle of a wide check box can lie beyond
    // its label, where a click does nothing.
    QTest::mouseClick(in<QCheckBox>(dialog, "formatReverse"), Qt::LeftButton, {}, QPoint(4, 4));
    choose(in<QComboBox>(dialog, "formatEncoding"), QStringLiteral("shift_jis"));
    choose(in<QComboBox>(dialog, "formatLineEnd"), QStringLiteral("lf"));
    // The preview shows the line shape from the names the window holds; the
    // window's thread asks no sizes.
    EXPECT_EQ(in<QPlainTextEdit>(dialog, "formatPreview")->toPlainText().split(u'\n').first(),
              QStringLiteral("01|a,b.mp3|"));
    QTest::mouseClick(in<QPushButton>(dialog, "formatOk"), Qt::LeftButton);
    waitUntilIdle();

    // Size ascending would be 0, 5, 300, 2048, and the reverse box turns that round. {n:2} pads
    // the number to two digits. The pane separates its lines with CR LF even though LF was chosen,
    // and has no line end after the last.
    EXPECT_EQ(text(), QStringLiteral(
                          "01|①髙～.mp3|2048\r\n02|a,b.mp3|300\r\n03|say \"hi\".mp3|5\r\n04|README.wav|0"));
    // The file's own lines end in CR LF whatever its line-end entry says, as that entry is about
    // the export.
    EXPECT_EQ(tree.read("program/書式.ini"),
              "preset=template\r\ntemplate={n:2}|{name}|{size}\r\nsort=size\r\n"
              "reverse=1\r\nencoding=shift_jis\r\nline-end=lf\r\n");

    QTest::mouseClick(Command1(), Qt::LeftButton);
    const std::string exported = tree.read("曲集/曲集.txt");
    // The export has the pane's lines with both choices applied: ①髙～ takes two bytes each in
    // Shift_JIS, and LF ends each line, the last included.
    EXPECT_EQ(exported,
              "01|\x87\x40\xFB\xFC\x81\x60.mp3|2048\n02|a,b.mp3|300\n03|say \"hi\".mp3|5\n04|README.wav|0\n");
    // This run comes after the export was written into the listed folder. Equal bytes therefore
    // also show that 曲集.txt does not turn up in the listing.
    EXPECT_EQ(
        programOutput({"--list", q(tree.path("曲集")), "--format", "{n:2}|{name}|{size}", "--sort", "size",
                       "--reverse", "--encoding", "shift_jis", "--line-end", "lf", "--output", "-"})
            .toStdString(),
        exported);

    // A new window starts with the choices of the file.
    form->session().shutDown();
    // The first window is gone before open() is called again, so the format seen below cannot come
    // from its controls.
    form.reset();
    open().show();
    list("曲集");
    EXPECT_TRUE(text().startsWith(QStringLiteral("01|①髙～.mp3|2048\r\n")));
}

TEST_F(FormatWindowTest, ResetRemovesTheFileAndListsPlainAgain)
{
    // Taken before any choice is made, as the reference for what plain means after the reset.
    const QString plain = text();
    FormatDialog* dialog = openByShortcut();
    ASSERT_NE(dialog, nullptr);
    choose(in<QComboBox>(dialog, "formatPreset"), QStringLiteral("csv"));
    QTest::mouseClick(in<QPushButton>(dialog, "formatOk"), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_TRUE(text().startsWith(QStringLiteral("name,size,modified\r\n")));
    EXPECT_TRUE(std::filesystem::exists(formatFile()));

    dialog = openByShortcut();
    ASSERT_NE(dialog, nullptr);
    // Reset takes effect by itself, with no press of OK after it: the pane is plain again and the
    // file is gone, not rewritten with default values.
    QTest::mouseClick(in<QPushButton>(dialog, "formatReset"), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(text(), plain);
    EXPECT_FALSE(std::filesystem::exists(formatFile()));

    // Choices that equal the plain format write no file at all.
    dialog = openByShortcut();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(in<QPushButton>(dialog, "formatOk"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(formatFile()));
}

// Picking the template before writing one: every line would be empty, so
// the listing keeps the format it had.
TEST_F(FormatWindowTest, AnEmptyTemplateIsRefusedAndTheListingStaysAsItWas)
{
    const QString plain = text();
    FormatDialog* dialog = openByShortcut();
    ASSERT_NE(dialog, nullptr);
    choose(in<QComboBox>(dialog, "formatPreset"), QStringLiteral("template"));
    // The message is there as soon as the preset is picked, before anything is typed or OK is
    // pressed.
    EXPECT_EQ(in<QLabel>(dialog, "formatTemplateError")->text(), QStringLiteral("テンプレートを入力してください"));
    QTest::mouseClick(in<QPushButton>(dialog, "formatOk"), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(text(), plain);
    EXPECT_FALSE(std::filesystem::exists(formatFile()));
}

TEST_F(FormatWindowTest, ANameTheEncodingLacksIsNamedAndNothingIsWritten)
{
    // This 〜 is U+301C. It looks like the ～ in the fixture's ①髙～.mp3, but that one can be written
    // in Shift_JIS, as the first test shows, and this one cannot.
    tree.file("曲集/〜.mp3");
    // SetUp listed the folder before this file was there, so it has to be listed again.
    list("曲集");
    FormatDialog* dialog = openByShortcut();
    ASSERT_NE(dialog, nullptr);
    choose(in<QComboBox>(dialog, "formatEncoding"), QStringLiteral("shift_jis"));
    QTest::mouseClick(in<QPushButton>(dialog, "formatOk"), Qt::LeftButton);
    waitUntilIdle();
    QTest::mouseClick(Command1(), Qt::LeftButton);
    // The other names could all be encoded, yet no part of the listing is written: one character
    // that does not fit stops the whole export.
    EXPECT_FALSE(std::filesystem::exists(tree.path("曲集/曲集.txt")));
    EXPECT_FALSE(Command5()->isEnabled());
    ASSERT_FALSE(dialogs.log.isEmpty());
    EXPECT_EQ(dialogs.log.last(),
              QStringLiteral("message|「〜.mp3」の「〜」(U+301C) "
                             "はこの文字コードで書けないため、ファイルを作成しませんでした。|書式|critical"));
}

TEST_F(FormatWindowTest, ThePanesMenuOpensTheDialog)
{
    // Emits the signal directly in place of a right click. The lines below run while the menu is
    // still open, so its handler has to show the menu and return, not wait for a choice.
    emit Text1()->customContextMenuRequested(QPoint(10, 10));
    QMenu* menu = nullptr;
    for (QMenu* m : Text1()->findChildren<QMenu*>()) {
        if (m->isVisible())
            menu = m;
    }
    ASSERT_NE(menu, nullptr);
    QAction* format = menu->findChild<QAction*>(QStringLiteral("formatAction"));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->text(), QStringLiteral("書式(&F)..."));
    // trigger() runs the action without a click on the menu, which therefore stays open until it
    // is closed by hand.
    format->trigger();
    menu->close();
    auto* dialog = form->findChild<FormatDialog*>(QStringLiteral("FormatDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(in<QPushButton>(dialog, "formatCancel"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(formatFile()));
}

TEST_F(FormatWindowTest, AFormatFileThatIsNoFileOrDamagedLeavesThePlainListing)
{
    const QString plain = text();
    form->session().shutDown();
    form.reset();
    // A FIFO in its place never holds the start.
    ASSERT_EQ(mkfifo(formatFile().c_str(), 0600), 0);
    // Opening a FIFO to read normally waits until someone opens it to write, and nobody does here,
    // so a start that simply opened the path would hang at this point.
    open().show();
    list("曲集");
    EXPECT_EQ(text(), plain);
    form->session().shutDown();
    form.reset();
    // The FIFO has to go first, as the next step puts a regular file at the same path.
    std::filesystem::remove(formatFile());

    // One damaged file with a misspelt field, a valid sort and an unknown encoding, to show that
    // entries are judged one by one. With no reverse entry the sizes ascend: 0, 5, 300, 2048.
    tree.file("program/書式.ini", "preset=template\r\ntemplate={nmae}\r\nsort=size\r\nencoding=nonsense\r\n");
    open().show();
    list("曲集");
    // The template that does not parse gives way to the plain lines; the
    // sort that does is kept.
    EXPECT_EQ(text(), QStringLiteral("README.wav\r\nsay \"hi\".mp3\r\na,b.mp3\r\n①髙～.mp3"));
}
