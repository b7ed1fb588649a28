// The window down into sub-folders: the choices made in 書式, kept in
// 書式.ini and restored at start, and for every case the pane, the
// clipboard and the export equal to `--output` with the same options.
#include "../support/music_tree.h"
#include "../support/program_run.h"
#include "../support/window_fixture.h"
#include "ui/format_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// What `sorvanta` prints for these arguments, as a script runs it.
QByteArray programOutput(const QStringList& arguments)
{
    // The status check is an EXPECT, so a failed run reports its error text and still hands back
    // whatever it wrote.
    const ProgramRun run = runProgram(QStringLiteral(SORVANTA_BINARY), arguments, withoutDisplay());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return run.out;
}

void click(QWidget* w)
{
    // QTest aims at the middle of a widget by default. A check box or radio button wider than its
    // label ignores a press on the empty part, so this one lands 4 pixels from the left edge, on
    // the indicator.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

} // namespace

// Every test starts with the window open and Music listed. `choose` drives the dialog through
// `openDialog`, `in` and `tick`, with key and mouse events rather than setters, so the widgets'
// own handling is tested too.
class TreeWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        makeMusicTree(tree);
        open().show();
        list("Music");
    }

    FormatDialog* openDialog()
    {
        form->activateWindow();
        // A shortcut fires only in the active window, so the key press has to wait for activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        // Hidden dialogs of the same name are passed over. With none visible the result is null
        // and a failure is recorded, so callers check it before use.
        for (FormatDialog* d : form->findChildren<FormatDialog*>(QStringLiteral("FormatDialog"))) {
            if (d->isVisible())
                return d;
        }
        ADD_FAILURE() << "no 書式 dialog";
        return nullptr;
    }
    template <typename T> T* in(FormatDialog* dialog, const char* name)
    {
        // ASSERT_NE can't stand in a function that returns a value, so a wrong name or type is
        // reported here by name and null is returned.
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void tick(QCheckBox* box, bool ticked)
    {
        // A click toggles, so a box already in the wanted state must be left alone.
        if (box->isChecked() != ticked)
            click(box);
    }
    // The choices made as a user makes them, then OK.
    void choose(int depth, const QString& exclusions, bool hidden, bool follow)
    {
        FormatDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        QSpinBox* spin = in<QSpinBox>(dialog, "formatDepth");
        // The typed digits replace the selection. Without it, a 2 typed beside an old 1 would not
        // read as 2.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(depth));
        auto* exclude = in<QLineEdit>(dialog, "formatExclude");
        exclude->selectAll();
        // Typing an empty string sends no keys, so the old text needs its own deletion: otherwise
        // the second row's exclusions would still hold in the third.
        QTest::keyClick(exclude, Qt::Key_Delete);
        QTest::keyClicks(exclude, exclusions);
        tick(in<QCheckBox>(dialog, "formatHidden"), hidden);
        tick(in<QCheckBox>(dialog, "formatFollow"), follow);
        QTest::mouseClick(in<QPushButton>(dialog, "formatOk"), Qt::LeftButton);
        waitUntilIdle();
    }
};

TEST_F(TreeWindowTest, WindowAndCommandLineGiveTheSameBytes)
{
    // Each row states one case twice, as dialog fields and as `options`, and the two must be
    // changed together. The last row leaves out `--depth`, so it also holds the window's 0 against
    // the command line's default.
    struct Row {
        const char* name;
        int depth;
        const char* exclusions;
        bool hidden, follow, folders, numbered;
        QStringList options;
    };
    const std::vector<Row> table = {
        {"files, depth 1", 1, "", false, false, false, false, {"--depth", "1"}},
        {"files, depth 2, excluded, numbered",
         2,
         "node_modules;*.live.mp3",
         false,
         false,
         false,
         true,
         {"--depth", "2", "--exclude", "node_modules;*.live.mp3", "--numbered"}},
        {"files, depth 1, hidden, links followed",
         1,
         "",
         true,
         true,
         false,
         false,
         {"--depth", "1", "--hidden", "--follow"}},
        {"folders, depth 2", 2, "", false, false, true, false, {"--depth", "2", "--folders"}},
        {"folders, depth 5, links followed, numbered",
         5,
         "Rock",
         false,
         true,
         true,
         true,
         {"--depth", "5", "--follow", "--folders", "--numbered", "--exclude", "Rock"}},
        {"folders, depth 0, hidden", 0, "", true, false, true, false, {"--hidden", "--folders"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // All rows share one window, so each sets every choice again and inherits none from the
        // row before.
        click(row.folders ? static_cast<QWidget*>(Option3()) : option4());
        if (Check1()->isChecked() != row.numbered)
            click(Check1());
        choose(row.depth, QString::fromUtf8(row.exclusions), row.hidden, row.follow);
        const QByteArray expected = programOutput(QStringList{QStringLiteral("--list")} + row.options +
                                                  QStringList{QStringLiteral("--output"), QStringLiteral("-"),
                                                              QString::fromStdString(tree.path("Music"))});
        ASSERT_FALSE(expected.isEmpty());
        // The pane's text has no final line end while the program's output has one, hence the
        // added CRLF. The clipboard is compared the same way, but the export must match as it is.
        EXPECT_EQ(text().toUtf8() + "\r\n", expected);
        ASSERT_TRUE(clipboard.text.has_value());
        EXPECT_EQ(clipboard.text->toUtf8() + "\r\n", expected);
        click(Command1()); // その場
        EXPECT_EQ(QByteArray::fromStdString(tree.read("Music/Music.txt")), expected);
        // Removed so that the next row can't read this row's export as its own.
        std::filesystem::remove(tree.path("Music/Music.txt"));
    }
}

TEST_F(TreeWindowTest, TheChoicesAreKeptAndRestoredAtStart)
{
    // Taken before any choice is made, to compare with the listing after the reset.
    const QString flat = text();
    choose(2, QStringLiteral("node_modules"), false, true);
    const QString deep = text();
    EXPECT_TRUE(deep.contains(QStringLiteral("Jazz/Bebop/c.mp3"))) << deep.toStdString();
    EXPECT_TRUE(deep.contains(QStringLiteral("Other/x.mp3")));
    EXPECT_FALSE(deep.contains(QStringLiteral("node_modules")));
    // The whole file is compared, so key order, CRLF line ends and the values `choose` never
    // touched count as well.
    EXPECT_EQ(tree.read("program/書式.ini"),
              "preset=plain\r\nsort=name\r\nreverse=0\r\nencoding=auto\r\n"
              "line-end=crlf\r\ndepth=2\r\nexclude=node_modules\r\nhidden=0\r\n"
              "follow=1\r\none-file-system=0\r\n");

    // The first window is gone before the second opens, so the choices have to come back from what
    // was kept outside the form.
    form->session().shutDown();
    form.reset();
    open().show();
    list("Music");
    // The restored choices already shape the first listing, before the dialog is opened.
    EXPECT_EQ(text(), deep);
    FormatDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(in<QSpinBox>(dialog, "formatDepth")->value(), 2);
    EXPECT_EQ(in<QLineEdit>(dialog, "formatExclude")->text(), QStringLiteral("node_modules"));
    EXPECT_TRUE(in<QCheckBox>(dialog, "formatFollow")->isChecked());
    // The lines are relative paths in the plain format: the format waits.
    EXPECT_FALSE(in<QComboBox>(dialog, "formatPreset")->isEnabled());
    EXPECT_FALSE(in<QComboBox>(dialog, "formatSort")->isEnabled());
    EXPECT_TRUE(in<QComboBox>(dialog, "formatEncoding")->isEnabled());

    // Back to the plain listing: the file goes, and depth 0 lists as before.
    QTest::mouseClick(in<QPushButton>(dialog, "formatReset"), Qt::LeftButton);
    // No OK is clicked after the reset: that button alone must bring back the listing and remove
    // the file.
    waitUntilIdle();
    EXPECT_EQ(text(), flat);
    EXPECT_FALSE(std::filesystem::exists(tree.path("program/書式.ini")));
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Disabled above at depth 2, the preset can be chosen again once the reset has taken effect.
    EXPECT_TRUE(in<QComboBox>(dialog, "formatPreset")->isEnabled());
    QTest::mouseClick(in<QPushButton>(dialog, "formatCancel"), Qt::LeftButton);
}
