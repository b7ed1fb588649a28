// How often each action reads the folder it lists: once, whether the folder
// list or the listing asked for it, and afresh at every action.
#include "../support/window_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <functional>

using namespace sorvanta;
using namespace sorvanta::test;

class FolderReadsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        previous_ = QDir::currentPath();
        tree.file("start/s.mp3");
        tree.file("Music/b.mp3");
        tree.file("Music/a.mp3");
        tree.file("Music/notes.txt");
        tree.file("Music/Live/c.mp3");
        tree.dir("Music/Jazz");
        QDir::setCurrent(q(tree.path("start")));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        QDir::setCurrent(previous_);
    }
    long readsOf(const std::string& folder) const
    {
        const std::vector<std::string> reads = platform->reads();
        return std::count(reads.begin(), reads.end(), tree.path(folder));
    }
    // The end of an action: the event loop runs again.
    static void endOfAction() { QCoreApplication::processEvents(); }
    // A folder or file of the tree dragged onto the folder list and dropped.
    void drop(const std::string& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(q(tree.path(path)))});
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Dir1()->viewport(), &enter);
        QDropEvent event({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Dir1()->viewport(), &event);
        waitUntilIdle();
    }

private:
    QString previous_;
};

TEST_F(FolderReadsTest, EachActionReadsItsFolderOnceAndListsWhatItRead)
{
    open();
    endOfAction();
    list("Music/Live"); // the folder list's sub-folder entries: Music has two
    endOfAction();
    struct Row {
        const char* name;
        std::function<void()> act;
        const char* folder;
        QString text;
    };
    const Row rows[] = {
        {"folder click", [this] { list("Music"); }, "Music", "a.mp3\r\nb.mp3"},
        {"option click", [this] { Check1()->click(); }, "Music", "1 a.mp3\r\n2 b.mp3"},
        {"type group", [this] { Option10()->click(); }, "Music", "1 a.mp3\r\n2 b.mp3\r\n3 notes.txt"},
        {"sub-folder mode", [this] { Option3()->click(); }, "Music", "1 Jazz\r\n2 Live"},
        {"folder click in sub-folder mode", [this] { list("Music"); }, "Music", "1 Jazz\r\n2 Live"},
        {"files again", [this] { option4()->click(); }, "Music", "1 a.mp3\r\n2 b.mp3\r\n3 notes.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform->clearReads();
        row.act();
        endOfAction();
        EXPECT_EQ(readsOf(row.folder), 1);
        EXPECT_EQ(platform->reads().size(), 1u);
        EXPECT_EQ(text(), row.text);
        EXPECT_EQ(clipboard.text, row.text);
    }
}

TEST_F(FolderReadsTest, TheNamesHandedOnAreFilteredByTheCurrentTypeGroup)
{
    open();
    Option10()->click(); // every file
    Option6()->click();  // music again
    list("Music");
    EXPECT_EQ(text(), QStringLiteral("a.mp3\r\nb.mp3"));
    EXPECT_EQ(File1()->count(), 2);
}

TEST_F(FolderReadsTest, ARebuildInALaterActionReadsTheFolderAfresh)
{
    open();
    ASSERT_TRUE(openFolder(q(tree.path("Music"))));
    endOfAction(); // the folder list's read is not kept past its action
    tree.file("Music/new.mp3");
    form->listing().rebuild();
    EXPECT_EQ(text(), QStringLiteral("a.mp3\r\nb.mp3\r\nnew.mp3"));

    list("Music");
    endOfAction();
    tree.file("Music/newer.mp3");
    Check3()->click(); // full path
    EXPECT_TRUE(text().endsWith(q(tree.path("Music/newer.mp3"))));
}

TEST_F(FolderReadsTest, StartUpReadsOnlyTheFolderItShows)
{
    struct Row {
        const char* name;
        std::string settings; // empty: no settings file
        const char* shown;
        QString text;
        StartFolder start = {}; // a folder or file named at start
    };
    const std::string saved = "\"" + tree.path("Music") + "\"\r\n1\r\n1\r\n6000\r\n9000\r\n";
    const Row rows[] = {
        {"no settings file", "", "start", "s.mp3"},
        {"folder argument", saved, "Music/Live", "c.mp3", {tree.path("Music/Live"), ""}},
        {"file argument", saved, "Music/Live", "c.mp3", {tree.path("Music/Live"), "c.mp3"}},
        {"folder argument, no settings file", "", "Music/Live", "c.mp3", {tree.path("Music/Live"), ""}},
        {"saved folder", "\"" + tree.path("Music") + "\"\r\n1\r\n1\r\n6000\r\n9000\r\n", "Music",
         "a.mp3\r\nb.mp3"},
        // The folder restored, then a broken line: the recovery lists the
        // restored folder on its drive, still with one read.
        {"saved folder, broken placement", "\"" + tree.path("Music") + "\"\r\nx\r\n", "Music",
         "a.mp3\r\nb.mp3"},
        {"saved folder gone", "\"" + tree.path("gone") + "\"\r\n1\r\n1\r\n1\r\n1\r\n", "start", "s.mp3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.settings.empty())
            std::filesystem::remove(tree.path("program/設定.ini"));
        else
            tree.file("program/設定.ini", row.settings);
        platform->clearReads();
        open(row.start);
        EXPECT_EQ(Dir1()->path(), q(tree.path(row.shown)));
        EXPECT_EQ(text(), row.text);
        EXPECT_EQ(readsOf(row.shown), 1);
        if (std::string(row.shown) != "start") {
            EXPECT_EQ(readsOf("start"), 0);
        }
        if (!row.start.nativeFolder.empty()) {
            EXPECT_EQ(platform->reads().size(), 1u) << "the saved folder is not read";
        }
        form.reset(); // no shut-down: the next row's file stays as written
    }
}

// Actions that cross into another volume read each folder once: the drive
// chooser moves with them, and moving it reads nothing of its own.
TEST_F(FolderReadsTest, AnActionOnAnotherVolumeReadsItsFolderOnce)
{
    tree.file("Vol/Photos/p.mp3");
    tree.file("Vol/v.mp3");
    platform->volumes_.push_back({u16(q(tree.path("Vol"))), u"vol"});
    tree.file("program/設定.ini", "\"" + tree.path("Vol/Photos") + "\"\r\n1\r\n1\r\n6000\r\n9000\r\n");
    platform->clearReads();
    open();
    EXPECT_EQ(platform->reads(), std::vector<std::string>{tree.path("Vol/Photos")}) << "start-up";
    EXPECT_EQ(Drive1()->drive(), q(tree.path("Vol")));
    EXPECT_EQ(text(), QStringLiteral("p.mp3"));

    struct Row {
        const char* name;
        std::function<void()> act;
        const char* folder;
        QString text;
    };
    const Row rows[] = {
        {"a folder dropped", [&] { drop("Vol/Photos"); }, "Vol/Photos", "p.mp3"},
        {"a file dropped", [&] { drop("Vol/v.mp3"); }, "Vol", "v.mp3"},
        {"a drive picked", [&] { ASSERT_TRUE(pickDrive(q(tree.path("Vol")))); }, "Vol", "v.mp3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list("Music");
        platform->clearReads();
        clipboard.log.clear();
        row.act();
        endOfAction();
        EXPECT_EQ(platform->reads(), std::vector<std::string>{tree.path(row.folder)});
        EXPECT_EQ(Drive1()->drive(), q(tree.path("Vol")));
        EXPECT_EQ(text(), row.text);
        EXPECT_EQ(clipboard.log.count(QStringLiteral("set")), 1);
    }
}

// Going down one level, each way into a listing reads the listed folder
// once: the folder list's sub-folders and the walk's first level come from
// that one read, and each sub-folder is read once by the walk.
TEST_F(FolderReadsTest, GoingDownEachActionReadsEveryFolderOnce)
{
    tree.file("Music/Live/Deep/d.mp3"); // below the depth: never read
    // The user's 書式.ini and 設定.ini from an earlier run: one level down, in Music.
    tree.file("program/書式.ini", "depth=1\r\n");
    tree.file("program/設定.ini", "\"" + tree.path("Music") + "\"\r\n1\r\n1\r\n6000\r\n9000\r\n");
    const std::vector<std::string> musicReads = {tree.path("Music"), tree.path("Music/Jazz"),
                                                 tree.path("Music/Live")};
    struct Row {
        const char* name;
        std::function<void()> act;
        QString text;
    };
    const Row rows[] = {
        {"start", [&] { open(); }, "a.mp3\r\nb.mp3\r\nLive/c.mp3"},
        {"folder click",
         [&] {
             clickEntry(q(tree.path("Music/Live")));
             waitUntilIdle();
             platform->clearReads();
             clickEntry(q(tree.path("Music")));
             waitUntilIdle();
         },
         "a.mp3\r\nb.mp3\r\nLive/c.mp3"},
        {"option click", [&] { Check1()->click(); }, "1 a.mp3\r\n2 b.mp3\r\n3 Live/c.mp3"},
        {"a folder dropped", [&] { drop("Music"); }, "1 a.mp3\r\n2 b.mp3\r\n3 Live/c.mp3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform->clearReads();
        row.act();
        endOfAction();
        std::vector<std::string> reads = platform->reads();
        std::sort(reads.begin(), reads.end());
        EXPECT_EQ(reads, musicReads);
        EXPECT_EQ(text(), row.text);
        EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
        ASSERT_EQ(Dir1()->subFolderCount(), 2);
        EXPECT_EQ(Dir1()->entry(0), q(tree.path("Music/Jazz")));
        EXPECT_EQ(Dir1()->entry(1), q(tree.path("Music/Live")));
        EXPECT_EQ(File1()->count(), 2); // the folder's own files, from the same read
    }
}
