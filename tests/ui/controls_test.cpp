// What the program relies on from each toolkit control.
#include "../support/fakes.h"
#include "../support/temp_tree.h"
#include "../support/window_fixture.h"
#include "core/listing_engine.h"
#include "ui/drive_chooser.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"
#include "ui/option_button.h"
#include "ui/qt_seams.h"
#include "ui/text_pane.h"
#include "ui/ui_font.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <thread>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

TEST(TextPane, ReadsBackWhatWasSetCharacterForCharacter)
{
    TextPane pane;
    const QString texts[] = {
        QStringLiteral("a\r\nb"),
        QStringLiteral("no\u00A0break\r\nline\u2028separator"),
        QStringLiteral("日本語😀\r\n\r\n"),
        QStringLiteral("\r\nleading"),
        QString(),
    };
    for (const QString& t : texts) {
        pane.setText(t);
        EXPECT_EQ(pane.text(), t) << t.toStdString();
    }
}

// Japanese and surrogate pairs on every line, and more lines than any
// buffer of the editor starts with.
QString largeListing()
{
    QString text;
    for (int i = 0; i < 300000; ++i)
        text += QStringLiteral("%1 曲😀%2.mp3\r\n").arg(i, 6, 10, QChar(u'0')).arg(i % 7);
    text.chop(2);
    return text;
}

#ifdef SORVANTA_HAVE_QSCINTILLA
// What the editor itself holds, not the copy the pane keeps of what was set.
QString editorText(const TextPane& pane)
{
    return pane.QsciScintilla::text();
}
#endif

TEST(TextPane, ALargeTextIsKeptExactlyAndEditsGoIntoTheWholeOfIt)
{
    TextPane pane;
    pane.show();
    const QString big = largeListing();
    pane.setText(big);
    EXPECT_EQ(pane.text(), big);
#ifdef SORVANTA_HAVE_QSCINTILLA
    EXPECT_EQ(editorText(pane), big);
#endif
    // An edit makes the pane read its own text back: every character went in.
    pane.moveCursor(QTextCursor::End);
    QTest::keyClicks(&pane, QStringLiteral("z"));
    EXPECT_EQ(pane.text(), big + QStringLiteral("z"));
    pane.setText(QStringLiteral("small")); // and a new text replaces it all
    EXPECT_EQ(pane.text(), QStringLiteral("small"));
}

#ifdef SORVANTA_HAVE_QSCINTILLA
// The window's listing is loaded on the worker and shown by swapping the
// editor's document: the new one must behave as the editor's own did.
TEST(TextPane, ADocumentLoadedOnAnotherThreadShowsAndEditsAsTheEditorsOwn)
{
    TextPane pane;
    pane.show();
    const long tabWidth = pane.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH);
    const long useTabs = pane.SendScintilla(QsciScintillaBase::SCI_GETUSETABS);
    const QString big = largeListing();
    PaneDocument document = pane.newDocument();
    std::thread([&] { EXPECT_TRUE(document.load(big)); }).join();
    pane.setText(big, std::move(document));
    EXPECT_EQ(editorText(pane), big);
    EXPECT_EQ(pane.text(), big);
    EXPECT_EQ(pane.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE), long{QsciScintillaBase::SC_CP_UTF8});
    EXPECT_EQ(pane.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH), tabWidth);
    EXPECT_EQ(pane.SendScintilla(QsciScintillaBase::SCI_GETUSETABS), useTabs);
    EXPECT_EQ(pane.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
    EXPECT_FALSE(pane.isUndoAvailable()); // the listing itself is no edit

    // Enter types CR LF, and an edit can be undone back to the listing.
    pane.moveCursor(QTextCursor::End);
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, QStringLiteral("x"));
    EXPECT_EQ(pane.text(), big + QStringLiteral("\r\nx"));
    ASSERT_TRUE(pane.isUndoAvailable());
    while (pane.isUndoAvailable())
        pane.undo();
    EXPECT_EQ(pane.text(), big);

    // A document made and loaded but never shown is given back whole (the
    // leak checker of the sanitizer lane watches), as is one never loaded.
    PaneDocument unused = pane.newDocument();
    EXPECT_TRUE(unused.load(QStringLiteral("a\r\nb")));
    PaneDocument empty = pane.newDocument();
    EXPECT_FALSE(empty.loaded());
}
#endif

// A paste is handed the listing's UTF-8 as it was made; the program itself
// reads the same text back.
TEST(QtClipboard, AListingGoesOnTheClipboardAsItsOwnUtf8)
{
    const QString text = QString::fromUtf8("曲 01.mp3\r\ntrack\u00A0two\u2028.mp3\r\n\U00010400.wav");
    QtClipboard clipboard;
    clipboard.setListing(text.toUtf8());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), text.toUtf8());
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    clipboard.clear();
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
}

TEST(TextPane, TypedTextReadsBackWithCrLf)
{
    TextPane pane;
    pane.show();
    pane.setText(QStringLiteral("x"));
    pane.moveCursor(QTextCursor::End);
    QTest::keyClicks(&pane, QStringLiteral("ab"));
    QTest::keyClick(&pane, Qt::Key_Return);
    QTest::keyClicks(&pane, QStringLiteral("c"));
    EXPECT_EQ(pane.text(), QStringLiteral("xab\r\nc"));
}

// A listing handed over as UTF-8, loaded elsewhere or not, reads back as its
// text until the user edits it; the pane says whether it still shows it.
TEST(TextPane, AListingGivenAsUtf8ReadsBackAsItsText)
{
    const QByteArray utf8("\xE6\x9B\xB2 01.mp3\r\ntrack\xC2\xA0two\xE2\x80\xA8.mp3\r\n\xF0\x90\x90\x80.wav");
    for (const bool loadedElsewhere : {true, false}) {
        SCOPED_TRACE(loadedElsewhere ? "loaded elsewhere" : "loaded by the pane");
        TextPane pane;
        pane.show();
        PaneDocument document = pane.newDocument();
        if (loadedElsewhere) {
            ASSERT_TRUE(document.load(utf8));
        }
        pane.setListing(utf8, std::move(document));
        EXPECT_EQ(pane.text(), QString::fromUtf8(utf8));
        EXPECT_EQ(pane.text().toUtf8(), utf8);
        EXPECT_TRUE(pane.shows(utf8));
        EXPECT_FALSE(pane.shows(utf8.chopped(1)));

        pane.moveCursor(QTextCursor::End);
        QTest::keyClicks(&pane, QStringLiteral("x"));
        EXPECT_EQ(pane.text(), QString::fromUtf8(utf8) + u'x');
        EXPECT_FALSE(pane.shows(utf8));

        pane.setText(QStringLiteral("other"));
        EXPECT_FALSE(pane.shows(utf8));
        EXPECT_TRUE(pane.shows("other"));
    }
}

TEST(OptionButton, SelectingFromCodeCountsAsAClickOnlyWhenNotSelected)
{
    QWidget frame;
    OptionButton a(QStringLiteral("a"), &frame), b(QStringLiteral("b"), &frame);
    a.setChecked(true);
    QSignalSpy clicksA(&a, &QAbstractButton::clicked), clicksB(&b, &QAbstractButton::clicked);
    a.select();
    EXPECT_EQ(clicksA.count(), 0);
    b.select();
    EXPECT_EQ(clicksB.count(), 1);
    EXPECT_TRUE(b.isSelected());
    EXPECT_FALSE(a.isSelected());
}

TEST(DriveChooser, TheProgramsOwnSettingRaisesNoChange)
{
    DriveChooser chooser;
    chooser.setVolumes({{u"/", u"/"}, {u"/media/usb", u"USB"}, {u"/dev/sr0", u"/dev/sr0"}});
    int changes = 0;
    QString seen;
    QObject::connect(&chooser, &DriveChooser::change, [&] {
        ++changes;
        seen = chooser.drive();
    });
    EXPECT_EQ(chooser.drive(), QStringLiteral("/"));
    EXPECT_TRUE(chooser.setDrive(QStringLiteral("/media/usb")));
    EXPECT_EQ(chooser.drive(), QStringLiteral("/media/usb"));
    EXPECT_TRUE(chooser.setDrive(QStringLiteral("/dev/sr0")));
    EXPECT_FALSE(chooser.setDrive(QStringLiteral("/nowhere")));
    EXPECT_EQ(chooser.drive(), QStringLiteral("/dev/sr0"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(seen, QString());
}

TEST(DriveChooser, AUserPickRaisesChange)
{
    DriveChooser chooser;
    chooser.setVolumes({{u"/", u"/"}, {u"/media/usb", u"USB"}});
    chooser.show();
    QSignalSpy changes(&chooser, &DriveChooser::change);
    QTest::keyClick(&chooser, Qt::Key_Down);
    EXPECT_EQ(changes.count(), 1); // the "b" only: nobody listened to the "a"
    EXPECT_EQ(chooser.drive(), QStringLiteral("/media/usb"));
}

// The folder list shows what the listing session read: the entries, a folder
// that cannot be read, the root, raw names, a drive.
class FolderListTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        open();
    }
};

TEST_F(FolderListTest, EntriesRunFromTheRootToTheFolderThenItsSubFolders)
{
    tree.dir("Music/track10");
    tree.dir("Music/track2");
    tree.dir("Music/.hidden");
    tree.file("Music/file.mp3");
    FolderList& list = *Dir1();
    ASSERT_TRUE(openFolder(q(tree.path("Music/"))));
    EXPECT_EQ(list.path(), q(tree.path("Music")));
    EXPECT_EQ(list.entry(-1), list.path());
    ASSERT_EQ(list.subFolderCount(), 2);
    EXPECT_EQ(list.subFolder(0), q(tree.path("Music/track2")));
    EXPECT_EQ(list.subFolder(1), q(tree.path("Music/track10")));
    // The root entry comes first, the parent just above the open folder.
    const int depth = static_cast<int>(list.count()) - list.subFolderCount();
    EXPECT_EQ(list.entry(-depth), QStringLiteral("/"));
    EXPECT_EQ(list.entry(-2), q(tree.path()));
}

TEST_F(FolderListTest, AFolderThatCannotBeReadFailsAndChangesNothing)
{
    tree.file("Here/a.mp3");
    ASSERT_TRUE(openFolder(q(tree.path("Here"))));
    clipboard.log.clear();
    EXPECT_FALSE(openFolder(q(tree.path("Missing"))));
    EXPECT_FALSE(openFolder(q(tree.file("plain.txt"))));
    EXPECT_EQ(Dir1()->path(), q(tree.path("Here")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Here")));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    EXPECT_TRUE(clipboard.log.isEmpty());
}

TEST_F(FolderListTest, RootReadsBackWithItsSeparator)
{
    ASSERT_TRUE(openFolder(QStringLiteral("//")));
    EXPECT_EQ(Dir1()->path(), QStringLiteral("/"));
    EXPECT_EQ(Dir1()->entry(-1), QStringLiteral("/"));
}

TEST_F(FolderListTest, AFolderWhoseNameIsNotUtf8OpensThroughItsEntry)
{
    tree.dir(std::string("Odd/caf\xE9"));
    tree.file(std::string("Odd/caf\xE9/inside.mp3"));
    ASSERT_TRUE(openFolder(q(tree.path("Odd"))));
    ASSERT_EQ(Dir1()->subFolderCount(), 1);
    const QString shown = Dir1()->subFolder(0);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("caf\uFFFD")));
    ASSERT_TRUE(openFolder(shown));
    EXPECT_EQ(Dir1()->nativePath(), QByteArray::fromStdString(tree.path(std::string("Odd/caf\xE9"))));
    EXPECT_EQ(text(), QStringLiteral("inside.mp3"));
}

TEST_F(FolderListTest, OpeningADriveStaysOnItsFolderOrGoesToItsRoot)
{
    tree.dir("Here");
    ASSERT_TRUE(openFolder(q(tree.path("Here"))));
    form->navigation().openDrive(QStringLiteral("/"));
    waitUntilIdle();
    EXPECT_EQ(Dir1()->path(), q(tree.path("Here")));
    platform->volumes_.push_back({u16(q(tree.path())), u"tmp"});
    form->navigation().openDrive(QStringLiteral("/"));
    waitUntilIdle();
    EXPECT_EQ(Dir1()->path(), QStringLiteral("/"));
}

TEST(FileList, PatternsFilterAndNaturalOrderSorts)
{
    TempTree tree;
    PosixPlatform platform;
    tree.file("d/b10.AVI");
    tree.file("d/b9.mov");
    tree.file("d/README");
    tree.file("d/x.rm");
    tree.file("d/x.ram");
    tree.file("d/.hidden");
    tree.dir("d/sub.avi");
    struct Row {
        const char* patterns;
        QStringList expected;
    };
    const Row rows[] = {
        {"*.avi;*.mpeg;*.mpg;*.ram;*.rm;*.mov", {"b9.mov", "b10.AVI", "x.ram", "x.rm"}},
        {"*.*", {"b9.mov", "b10.AVI", "README", "x.ram", "x.rm"}},
        {"*.zip", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.patterns);
        ListingRequest request;
        request.folder = u16(q(tree.path("d")));
        request.nativeFolder = tree.path("d");
        request.filePatterns = u16(QString::fromLatin1(row.patterns));
        Listing listing = runListing(request, platform);
        ASSERT_TRUE(listing.folderRead);
        FileList files;
        files.setContents(q(tree.path("d")), std::move(listing.files));
        QStringList got;
        for (int i = 0; i < files.count(); ++i)
            got << files.entry(i);
        EXPECT_EQ(got, row.expected);
    }
}

// A dropped file is found by the name it shows: exactly, letter case
// included, whether its bytes are UTF-8 or show as U+FFFD.
TEST(FileList, FindsAnEntryByTheNameItShows)
{
    TempTree tree;
    PosixPlatform platform;
    for (const char* name :
         {"d/a.mp3", "d/A.mp3", "d/\xFF.mp3", "d/\xEF\xBF\xBDx.mp3", "d/\xFEx.mp3", "d/曲.mp3"})
        tree.file(name);
    ListingRequest request;
    request.folder = u16(q(tree.path("d")));
    request.nativeFolder = tree.path("d");
    Listing listing = runListing(request, platform);
    ASSERT_TRUE(listing.folderRead);
    FileList files;
    files.setContents(q(tree.path("d")), std::move(listing.files));
    for (const QString& name :
         {QStringLiteral("a.mp3"), QStringLiteral("A.mp3"), QStringLiteral("曲.mp3"),
          QStringLiteral("\uFFFD.mp3"), QStringLiteral("\uFFFDx.mp3"), QStringLiteral("b.mp3"),
          QStringLiteral("a.MP3"), QString(QChar(0xD800)) + QStringLiteral(".mp3")}) {
        SCOPED_TRACE(name.toStdString());
        int first = -1;
        for (int i = 0; i < files.count() && first < 0; ++i) {
            if (files.entry(i) == name)
                first = i;
        }
        EXPECT_EQ(files.indexOf(name), first);
    }
    EXPECT_GE(files.indexOf(QStringLiteral("\uFFFDx.mp3")), 0);
}

TEST(TextPane, KeyEventsOfSeveralCharactersAndInputMethodCommitsAreTyped)
{
    TextPane pane;
    pane.show();
    pane.setText(QString());
    // Two characters in one key event, an emoji (a surrogate pair) in one.
    QKeyEvent two(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("日本"));
    QApplication::sendEvent(&pane, &two);
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("😀"));
    QApplication::sendEvent(&pane, &emoji);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("語"));
    QApplication::sendEvent(&pane, &commit);
    EXPECT_EQ(pane.text(), QStringLiteral("日本😀語"));
}

// Drawn in the window's font at its size: the pane once drew its lines a few
// pixels high when that font was given in pixels.
TEST(TextPane, ShowsItsTextInTheWindowsFont)
{
    QWidget window;
    window.setFont(uiFont());
    TextPane pane(&window);
    pane.resize(300, 80);
    pane.setText(QStringLiteral("日本語 Track 09.mp3"));
    window.show();
    const QImage image = pane.viewport()->grab().toImage(); // the text, no frame or bars
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const int ink = bottom - top + 1;
    const int height = QFontMetrics(uiFont()).height();
    EXPECT_GE(ink, height * 2 / 3) << "glyphs " << ink << " px high, font " << height << " px";
    EXPECT_LE(ink, height + 2);
}

TEST(TextPane, LoneLineBreaksAndEditsReadBackExactly)
{
#ifndef SORVANTA_HAVE_QSCINTILLA
    GTEST_SKIP() << "QPlainTextEdit turns a lone CR or LF into a paragraph";
#endif
    TextPane pane;
    pane.show();
    const QString odd = QStringLiteral("a\rb\nc\r\n\u00A0\u2028");
    pane.setText(odd);
    EXPECT_EQ(pane.text(), odd);
    pane.moveCursor(QTextCursor::End);
    QTest::keyClicks(&pane, QStringLiteral("z"));
    EXPECT_EQ(pane.text(), odd + QStringLiteral("z"));
}

// The pane stays quiet while nobody listens, which keeps a keystroke at the
// end of a long text cheap; a screen reader that starts later must still get
// the text and the change notices that its interface tells it of.
// QPlainTextEdit has Qt's own accessible interface.
#ifdef SORVANTA_HAVE_QSCINTILLA
TEST(TextPane, AScreenReaderThatStartsLaterGetsTheTextAndTheChangeNotices)
{
    if (QAccessible::isActive())
        GTEST_SKIP() << "an assistive technology is already running";
    TextPane pane;
    pane.show();
    pane.setText(QStringLiteral("first\r\n日本"));
    QAccessibleInterface* quiet = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(quiet, nullptr);
    QSignalSpy changes(&pane, &QsciScintilla::textChanged);
    pane.moveCursor(QTextCursor::End);
    QTest::keyClicks(&pane, QStringLiteral("a"));

    QAccessible::setActive(true);
    struct Quieten {
        ~Quieten() { QAccessible::setActive(false); }
    } quieten;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->textInterface(), nullptr);
    QAccessibleTextInterface* text = reader->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("first\r\n日本a"));
    QTest::keyClicks(&pane, QStringLiteral("b"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("first\r\n日本ab"));
    EXPECT_EQ(pane.text(), QStringLiteral("first\r\n日本ab"));
    EXPECT_EQ(changes.count(), 1); // the "b" only: nobody listened to the "a"
}
#endif

TEST(DriveChooser, OpeningTheListReadsTheVolumesAfreshAndKeepsTheDriveShown)
{
    DriveChooser chooser;
    std::vector<Volume> volumes{{u"/", u"/"}, {u"/media/usb", u"USB"}};
    chooser.setVolumes(volumes);
    chooser.setVolumeSource([&] { return volumes; });
    chooser.show();
    ASSERT_TRUE(chooser.setDrive(QStringLiteral("/media/usb")));
    QSignalSpy changes(&chooser, &DriveChooser::change);

    volumes = {{u"/", u"/"}, {u"/mnt/share", u"share"}}; // the stick is gone, a share came
    chooser.showPopup();
    chooser.hidePopup();
    EXPECT_EQ(chooser.count(), 3);
    EXPECT_EQ(chooser.drive(), QStringLiteral("/media/usb")); // still shown, so picking it recovers
    EXPECT_TRUE(chooser.setDrive(QStringLiteral("/mnt/share")));
    chooser.refreshVolumes();
    EXPECT_EQ(chooser.count(), 2);
    EXPECT_EQ(chooser.drive(), QStringLiteral("/mnt/share"));
    EXPECT_EQ(changes.count(), 0); // the program's own settings: no change raised
}

TEST(DriveChooser, LabelsComeLaterFromTheirOwnThreadWithoutAChange)
{
    DriveChooser chooser;
    chooser.setVolumes({{u"/", u"/"}, {u"/media/usb", u"/media/usb"}});
    ASSERT_TRUE(chooser.setDrive(QStringLiteral("/media/usb")));
    QSignalSpy changes(&chooser, &DriveChooser::change);
    QSignalSpy arrived(&chooser, &DriveChooser::labelsArrived);
    const std::thread::id window = std::this_thread::get_id();
    std::thread::id asked;
    chooser.setLabelSource([&] {
        asked = std::this_thread::get_id();
        return std::vector<Volume>{{u"/", u"/"}, {u"/media/usb", u"USB"}};
    });
    EXPECT_EQ(chooser.labelOf(QStringLiteral("/media/usb")), QStringLiteral("/media/usb"));
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_NE(asked, window);
    EXPECT_EQ(chooser.labelOf(QStringLiteral("/media/usb")), QStringLiteral("USB"));
    EXPECT_EQ(chooser.itemText(1), QStringLiteral("/media/usb  [USB]"));
    EXPECT_EQ(chooser.drive(), QStringLiteral("/media/usb"));
    EXPECT_EQ(changes.count(), 0);
}

TEST(TextPane, TheCaretShowsOnADarkPalette)
{
#ifndef SORVANTA_HAVE_QSCINTILLA
    GTEST_SKIP() << "QPlainTextEdit draws its caret in the palette's text colour";
#else
    TextPane pane;
    QPalette dark = pane.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    pane.setPalette(dark);
    const long bgr = pane.SendScintilla(QsciScintillaBase::SCI_GETCARETFORE);
    const QColor caret(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    EXPECT_GT(caret.lightness(), 128) << caret.name().toStdString();
#endif
}
