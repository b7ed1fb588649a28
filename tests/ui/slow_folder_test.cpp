// The window over a real slow file system (tests/fuse): it answers while a
// folder is read, Esc cancels, the last of many clicks is what is listed,
// closing and exporting during a read behave.
#include "../support/slow_mount.h"
#include "../support/window_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

using namespace sorvanta;
using namespace sorvanta::test;
using namespace std::chrono_literals;

namespace {

// The longest the window's thread went without turning its event loop (a
// timer probe's worst gap between ticks) while `busy` held, at most `limit`.
qint64 worstGapWhile(const std::function<bool()>& busy, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, worst = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        worst = std::max(worst, clock.elapsed() - last);
        last = clock.elapsed();
    });
    probe.start();
    while (busy() && clock.elapsed() < limit.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return worst;
}

} // namespace

class SlowFolderTest : public WindowTest {
protected:
    static constexpr int kFiles = 2000; // some twenty batches of entries
    std::unique_ptr<SlowMount> mount;

    void SetUp() override
    {
        WindowTest::SetUp();
        mount = std::make_unique<SlowMount>(tree.dir("fs"), kFiles);
        if (!mount->mounted())
            GTEST_SKIP() << "slow file system not available: " << mount->skipReason();
        open();
        // Opened while still fast: only the listing's own reads are slow.
        ASSERT_TRUE(openFolder(q(mount->path())));
        ASSERT_EQ(text().count(QStringLiteral("\r\n")), kFiles - 1);
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window first: the mount must be free to go
        mount.reset();
    }

    void click(QAbstractButton* b)
    {
        inEventLoop([b] { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); });
    }
    bool reading() const { return form->listing().reading(); }
    // Runs the event loop until `done` holds, at most `limit`.
    template <typename F> bool waitUntil(F done, std::chrono::milliseconds limit = 20s)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limit.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // The same request listed again, now that the file system is fast.
    QString directListing()
    {
        mount->setDelay(0ms);
        form->listing().rebuild();
        EXPECT_FALSE(reading());
        return text();
    }
};

TEST_F(SlowFolderTest, TheWindowAnswersWhileAFolderIsReadAndEscCancels)
{
    mount->setDelay(1000ms); // each batch: some five seconds for the whole folder
    QElapsedTimer handler;
    handler.start();
    click(Check1());
    EXPECT_LT(handler.elapsed(), 1000) << "the click waited for the read";
    ASSERT_TRUE(reading());
    EXPECT_TRUE(text().startsWith(QStringLiteral("読み込み中…")));
#ifdef SORVANTA_HAVE_QSCINTILLA
    EXPECT_EQ(Text1()->QsciScintilla::text(), text()) << "the editor itself must show it";
#endif
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_EQ(form->listing().currentFolder(), q(mount->path())); // moved at the request
    EXPECT_FALSE(clipboard.text.has_value());                     // emptied at the request

    // The window answers while the read goes on.
    QElapsedTimer clock;
    clock.start();
    const qint64 worst = worstGapWhile([&] { return clock.elapsed() < 1500; }, 2s);
    EXPECT_TRUE(reading());
    EXPECT_LT(worst, 100) << "the window's thread was blocked for " << worst << " ms";

    inEventLoop([&] { QTest::keyClick(Text1(), Qt::Key_Escape); });
    EXPECT_FALSE(reading());
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(clipboard.text, QString());
    EXPECT_EQ(File1()->count(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Check1()->isChecked());
}

TEST_F(SlowFolderTest, RapidClicksEndWithTheLastRequestListed)
{
    mount->setDelay(40ms);
    // Options, and folders: into the empty sub-folder and back up.
    const auto clickFolder = [&](const QString& path) { clickEntry(path); };
    QAbstractButton* options[] = {Check1(), Option2(), Check3(), Option10()};
    for (QAbstractButton* b : options) {
        click(b);
        QCoreApplication::processEvents();
    }
    clickFolder(q(mount->path() + "/sub"));
    QCoreApplication::processEvents();
    clickFolder(q(mount->path()));
    QCoreApplication::processEvents();
    QAbstractButton* more[] = {Check3(), Option1(), Check1(), Option3()};
    for (QAbstractButton* b : more) {
        click(b);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return !reading(); }));
    EXPECT_EQ(Dir1()->path(), q(mount->path()));
    const QString listed = text();
    const std::optional<QString> copied = clipboard.text;
    // Ten clicks end on the mount's root, unnumbered, in sub-folder mode.
    EXPECT_EQ(listed, QStringLiteral("sub"));
    EXPECT_EQ(listed, directListing());
    EXPECT_EQ(copied, listed);
}

TEST_F(SlowFolderTest, ClosingDuringAReadClosesAtOnceAndSaves)
{
    mount->setDelay(1000ms);
    click(Check1());
    ASSERT_TRUE(reading());
    QElapsedTimer clock;
    clock.start();
    form->close();
    form.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    const std::string saved = tree.read("program/設定.ini");
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "\"" + mount->path() + "\"");
}

TEST_F(SlowFolderTest, AnExportDuringAReadWritesTheListingItWaitedFor)
{
    mount->setDelay(100ms);
    click(Check1());
    ASSERT_TRUE(reading());
    const std::string target = tree.dir("Target");
    dialogs.browseReplies = {q(target)};
    click(Command3()); // 任意: the browser at the click, the write when listed
    EXPECT_TRUE(reading()) << "the click waited for the read";
    ASSERT_TRUE(waitUntil([&] { return !reading(); }));
    const QString listed = text();
    ASSERT_TRUE(listed.startsWith(QStringLiteral("0001 track000000.mp3\r\n")));
    EXPECT_EQ(tree.read("Target/mnt.txt"), (listed + QStringLiteral("\r\n")).toStdString());
    EXPECT_TRUE(Command5()->isEnabled());
}

// An export pressed during a read that never comes to be listed writes
// nothing: the earlier file stays byte for byte, and 1つ前 shows the failure.
TEST_F(SlowFolderTest, AnExportWaitingForAReadThatIsDroppedWritesNothing)
{
    const std::string target = tree.dir("Target");
    dialogs.browseReplies = {q(target)};
    click(Command3()); // 任意, while the folder is fast: the good export
    const std::string earlier = tree.read("Target/mnt.txt");
    ASSERT_EQ(earlier.size(), text().toUtf8().size() + 2);
    ASSERT_TRUE(Command5()->isEnabled());
    struct Row {
        const char* name;
        std::function<void()> drop;
    };
    const Row rows[] = {
        {"Esc", [&] { inEventLoop([&] { QTest::keyClick(Text1(), Qt::Key_Escape); }); }},
        {"another request", [&] { click(Option2()); }},
        {"the window closed", [&] { form->close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mount->setDelay(400ms);
        click(Check1());
        ASSERT_TRUE(reading());
        click(Command5()); // 1つ前 into the same folder, waiting
        dialogs.browseReplies = {q(target)};
        click(Command3()); // 任意 into it again, waiting
        row.drop();
        mount->setDelay(0ms);
        waitUntil([&] { return !reading(); });
        EXPECT_EQ(tree.read("Target/mnt.txt"), earlier);
        EXPECT_FALSE(Command5()->isEnabled());
        Command5()->setEnabled(true); // as the good export left it
    }
}

// The ways into a slow folder: start-up in it, a click into it, a drop from
// it. Each: the window answers, shows where it is going and the read's
// progress, and the listing arrives whole.
class SlowNavigationTest : public WindowTest {
protected:
    static constexpr int kFiles = 2000;
    std::unique_ptr<SlowMount> mount;
    QString previous_;

    void SetUp() override
    {
        WindowTest::SetUp();
        previous_ = QDir::currentPath();
        mount = std::make_unique<SlowMount>(tree.dir("fs"), kFiles);
        if (!mount->mounted())
            GTEST_SKIP() << "slow file system not available: " << mount->skipReason();
        tree.file("here/a.mp3");
        // The mount is a volume of its own, as a network share is.
        platform->volumes_.push_back({u16(q(mount->path())), u"share"});
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        QDir::setCurrent(previous_);
        mount.reset();
    }
    bool reading() const { return form->listing().reading(); }
    void expectReadingThenWhole(const QString& folder)
    {
        ASSERT_TRUE(reading());
        EXPECT_EQ(Dir1()->path(), folder); // where it is going
        EXPECT_GE(worstGapWhile([&] { return text().isEmpty(); }, 2s), 0);
        EXPECT_TRUE(text().startsWith(QStringLiteral("読み込み中…"))) << text().toStdString();
        EXPECT_LT(worstGapWhile([&] { return reading(); }, 60s), 100);
        ASSERT_FALSE(reading());
        EXPECT_EQ(text().count(QStringLiteral("\r\n")), kFiles - 1);
        EXPECT_EQ(clipboard.text, text());
        EXPECT_EQ(form->listing().currentFolder(), folder);
        EXPECT_EQ(File1()->path(), folder);
    }
};

TEST_F(SlowNavigationTest, StartingInASlowFolderShowsTheWindowFirst)
{
    mount->setDelay(150ms); // some three seconds for the folder
    QDir::setCurrent(q(mount->path()));
    form = std::make_unique<Form1>(platform->seams(), *platform, dialogs, clipboard);
    form->show();
    // Shown while its folder is still being read.
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(reading()) << "the window waited for the folder";
    EXPECT_EQ(Drive1()->drive(), q(mount->path()));
    expectReadingThenWhole(q(mount->path()));
}

TEST_F(SlowNavigationTest, AClickIntoASlowFolderAnswersAndEscReturns)
{
    open();
    list("here");
    ASSERT_TRUE(openFolder(q(tree.path("fs"))));
    mount->setDelay(150ms);
    clickEntry(q(mount->path())); // returns with the read in flight
    expectReadingThenWhole(q(mount->path()));

    // Again, and Esc: back where it was, the pane and the clipboard empty.
    clickEntry(q(tree.path("fs")));
    ASSERT_FALSE(reading());
    clickEntry(q(mount->path()));
    ASSERT_TRUE(reading());
    inEventLoop([&] { QTest::keyClick(Dir1(), Qt::Key_Escape); });
    EXPECT_FALSE(reading());
    EXPECT_EQ(Dir1()->path(), q(tree.path("fs")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("fs")));
    EXPECT_EQ(File1()->path(), q(tree.path("fs")));
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(clipboard.text, QString());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A drive whose root is slow, picked by the user: the read goes on without
// blocking, and Esc puts the drive chooser back with the folder last listed.
TEST_F(SlowNavigationTest, APickedDriveWhoseRootIsSlowAnswersAndEscReturns)
{
    open();
    list("here");
    const QString driveBefore = Drive1()->drive();
    ASSERT_NE(driveBefore, q(mount->path()));
    mount->setDelay(150ms);
    ASSERT_TRUE(Drive1()->setDrive(q(mount->path())));
    inEventLoop([&] { emit Drive1()->activated(Drive1()->currentIndex()); });
    ASSERT_TRUE(reading());
    EXPECT_EQ(Dir1()->path(), q(mount->path()));
    inEventLoop([&] { QTest::keyClick(Dir1(), Qt::Key_Escape); });
    EXPECT_FALSE(reading());
    EXPECT_EQ(Drive1()->drive().toStdString(), driveBefore.toStdString());
    EXPECT_EQ(Dir1()->path(), q(tree.path("here")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("here")));
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(clipboard.text, QString());
}

// Back to the folder last listed while a slow read is in flight: the folder
// list shows its sub-folders again, not the bare entry it showed on the way.
TEST_F(SlowNavigationTest, GoingBackDuringASlowReadShowsTheFolderListWhole)
{
    open();
    list("fs");
    const auto shown = [&] {
        QStringList paths;
        for (const QString& path : Dir1()->subFolderPaths())
            paths << path;
        return paths.join(u'\n').toStdString();
    };
    const std::string subFolders = shown();
    ASSERT_FALSE(subFolders.empty());
    mount->setDelay(150ms);
    clickEntry(q(mount->path()));
    ASSERT_TRUE(reading());
    QSignalSpy listed(&form->listing(), &ListingController::listed);
    clickEntry(q(tree.path("fs")));
    ASSERT_TRUE(listed.count() > 0 || listed.wait(30000));
    EXPECT_EQ(Dir1()->path(), q(tree.path("fs")));
    EXPECT_EQ(shown(), subFolders);
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("fs")));
}

// A read that fails after the window has shown its progress: a click leaves
// the window where it was, the listing back in the pane and the clipboard.
TEST_F(SlowNavigationTest, AClickWhoseSlowReadFailsLeavesTheWindowWhereItWas)
{
    tree.file("fs/a.mp3");
    open();
    list("fs");
    mount->setDelay(150ms);
    mount->failAfter(1000);
    clickEntry(q(mount->path()));
    ASSERT_TRUE(reading());
    EXPECT_TRUE(text().startsWith(QStringLiteral("読み込み中…")));
    QSignalSpy ended(&form->listing(), &ListingController::readingEnded);
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_FALSE(reading());
    EXPECT_EQ(Dir1()->path(), q(tree.path("fs")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("fs")));
    EXPECT_EQ(File1()->path(), q(tree.path("fs")));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    EXPECT_EQ(clipboard.text, QStringLiteral("a.mp3"));
    EXPECT_TRUE(dialogs.log.isEmpty());
}

TEST_F(SlowNavigationTest, AFileDroppedFromASlowFolderIsSelectedOnceListed)
{
    open().show();
    list("here");
    mount->setDelay(150ms);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(q(mount->path() + "/track000007.mp3"))});
    QWidget* target = Dir1()->viewport();
    inEventLoop([&] {
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    });
    EXPECT_EQ(Drive1()->drive(), q(mount->path()));
    expectReadingThenWhole(q(mount->path()));
    ASSERT_GE(File1()->selectedIndex(), 0);
    EXPECT_EQ(File1()->entry(File1()->selectedIndex()), QStringLiteral("track000007.mp3"));
}

// A dead mount elsewhere on the machine: the volumes' labels wait on it, the
// start does not.
class DeadMountElsewhereTest : public WindowTest {
protected:
    // The real volumes and drives of the machine, the rest as the fixture's.
    class MachineVolumes : public FakePlatform {
    public:
        using FakePlatform::FakePlatform;
        std::vector<Volume> volumes() const override { return PosixPlatform::volumes(); }
        std::vector<Volume> volumeRoots() const override { return PosixPlatform::volumeRoots(); }
        std::u16string driveOf(std::u16string_view path) const override
        {
            return PosixPlatform::driveOf(path);
        }
    };
};

TEST_F(DeadMountElsewhereTest, StartUpListsItsFolderWithoutWaitingForTheMount)
{
    SlowMount dead(tree.dir("fs"), 10);
    if (!dead.mounted())
        GTEST_SKIP() << "slow file system not available: " << dead.skipReason();
    platform = std::make_unique<MachineVolumes>(u16(q(tree.dir("program"))));
    tree.file("start/a.mp3");
    tree.file("program/設定.ini", "\"" + tree.path("start") + "\"\r\n100\r\n100\r\n3000\r\n4000\r\n");
    dead.hang();
    form = std::make_unique<Form1>(platform->seams(), *platform, dialogs, clipboard);
    // The labels wait on the dead mount for their bound; the window and its
    // listing do not wait for the labels.
    EXPECT_TRUE(Drive1()->fetchingLabels());
    QSignalSpy listed(&form->listing(), &ListingController::listed);
    ASSERT_TRUE(listed.wait(20000));
    EXPECT_TRUE(Drive1()->fetchingLabels()) << "the listing waited for the mount";
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    bool shown = false;
    for (int i = 0; i < Drive1()->count(); ++i)
        shown = shown || Drive1()->itemText(i).startsWith(q(dead.path()));
    EXPECT_TRUE(shown) << "the dead mount is still in the drive chooser";
    form->session().shutDown();
    form.reset();
    dead.release();
}

// A mount whose server has gone: every call on it waits for good (until the
// fixture releases it). Nothing of the window may wait past its bound.
class DeadMountTest : public WindowTest {
protected:
    std::unique_ptr<SlowMount> mount;

    void SetUp() override
    {
        WindowTest::SetUp();
        mount = std::make_unique<SlowMount>(tree.dir("fs"), 10);
        if (!mount->mounted())
            GTEST_SKIP() << "slow file system not available: " << mount->skipReason();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        mount.reset(); // releases the calls left waiting on it, then unmounts
    }
    static qint64 secondsFor(const std::function<void()>& step)
    {
        QElapsedTimer clock;
        clock.start();
        step();
        return clock.elapsed() / 1000;
    }
};

// 表示拡張子.ini reached through the dead mount (a link whose path crosses
// it): the window shows and lists its folder with the groups' own
// patterns, and takes the file's additions once the mount answers.
TEST_F(DeadMountTest, TheTypeGroupFileBehindItDoesNotHoldTheStart)
{
    tree.file("start/a.flac");
    tree.file("start/b.mp3");
    tree.file("fs/groups.ini", "音楽=*.flac\n");
    std::filesystem::create_symlink(mount->path() + "/sub/../../groups.ini", tree.path("program/表示拡張子.ini"));
    tree.file("program/設定.ini", "\"" + tree.path("start") + "\"\r\n100\r\n100\r\n3000\r\n4000\r\n");
    mount->hang();
    form = std::make_unique<Form1>(platform->seams(), *platform, dialogs, clipboard);
    form->show();
    QSignalSpy listed(&form->listing(), &ListingController::listed);
    ASSERT_TRUE(listed.wait(20000));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->listing().typeGroupsRead())
        << "the file was read through a mount that answers nothing";
    EXPECT_EQ(text(), QStringLiteral("b.mp3"));

    mount->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->listing().typeGroupsRead(); }, 20000));
    waitUntilIdle();
    EXPECT_EQ(text(), QStringLiteral("a.flac\r\nb.mp3")) << "the additions rebuild the listing";
    EXPECT_EQ(clipboard.text, QStringLiteral("a.flac\r\nb.mp3"));
}

TEST_F(DeadMountTest, StartUpWithTheSavedFolderOnItShowsTheWindowAndEscFallsBack)
{
    tree.file("program/設定.ini", "\"" + mount->path() + "\"\r\n100\r\n100\r\n4500\r\n6000\r\n");
    mount->hang();
    // Within the remote bound: nothing of the start waits on the mount.
    EXPECT_LT(
        secondsFor([&] { form = std::make_unique<Form1>(platform->seams(), *platform, dialogs, clipboard); }),
        3);
    // The placement is the saved one, the folder list shows where the read
    // is going, and the read goes on for as long as the mount takes.
    EXPECT_EQ(form->placement().height(), 4500);
    EXPECT_EQ(Dir1()->path(), q(mount->path()));
    ASSERT_TRUE(form->listing().reading());
    inEventLoop([&] { QTest::keyClick(Dir1(), Qt::Key_Escape); });
    waitUntilIdle();
    EXPECT_NE(Dir1()->path(), q(mount->path()));
    EXPECT_EQ(Drive1()->drive(), QStringLiteral("/"));
    EXPECT_EQ(form->listing().currentFolder(), Dir1()->path()); // listed where it came up
    EXPECT_EQ(form->placement().height(), 4500);
}

TEST_F(DeadMountTest, AFolderClickWaitsAnsweringAndEscLeavesTheListWhereItWas)
{
    open();
    ASSERT_TRUE(openFolder(q(mount->path())));
    const QString listed = text();
    mount->hang();
    // A mount that stopped answering reads like a very slow one: the read
    // goes on, the window answers, and Esc returns to the folder listed.
    EXPECT_LT(secondsFor([&] { clickEntry(q(mount->path() + "/sub")); }), 3);
    EXPECT_TRUE(form->listing().reading());
    EXPECT_EQ(Dir1()->path(), q(mount->path() + "/sub")); // where it is going
    inEventLoop([&] { QTest::keyClick(Dir1(), Qt::Key_Escape); });
    EXPECT_FALSE(form->listing().reading());
    EXPECT_EQ(Dir1()->path(), q(mount->path()));
    EXPECT_EQ(form->listing().currentFolder(), q(mount->path()));
    EXPECT_EQ(text(), QString());

    dialogs.browseReplies = {q(mount->path())}; // 任意 into the dead mount
    EXPECT_LT(secondsFor([&] { QTest::mouseClick(Command3(), Qt::LeftButton); }), 5);
    EXPECT_FALSE(Command5()->isEnabled());
}

TEST_F(DeadMountTest, ListingsGoOnElsewhereWhileAReadIsHeldByTheMount)
{
    tree.file("music/b.mp3");
    tree.file("music/a.mp3");
    open();
    ASSERT_TRUE(openFolder(q(mount->path())));
    mount->hang();
    clickEntry(q(mount->path() + "/sub"));
    ASSERT_TRUE(form->listing().reading());
    // The read the mount holds keeps its thread to itself; the folder opened
    // next and the rebuilds after it are listed all the same.
    ASSERT_TRUE(openFolder(q(tree.path("music"))));
    EXPECT_EQ(text(), QStringLiteral("a.mp3\r\nb.mp3"));
    for (const bool numbered : {true, false, true}) {
        SCOPED_TRACE(numbered);
        QTest::mouseClick(Check1(), Qt::LeftButton, {}, QPoint(4, Check1()->height() / 2));
        waitUntilIdle();
        EXPECT_EQ(text(), numbered ? QStringLiteral("1 a.mp3\r\n2 b.mp3") : QStringLiteral("a.mp3\r\nb.mp3"));
    }
}

TEST_F(DeadMountTest, AFileDroppedFromItLeavesEveryControlAsItWas)
{
    tree.file("here/a.mp3");
    open().show();
    list("here");
    mount->hang();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(q(mount->path() + "/track000001.mp3"))});
    QWidget* target = Dir1()->viewport();
    EXPECT_LT(secondsFor([&] {
                  QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                  QApplication::sendEvent(target, &enter);
                  QDropEvent drop({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                  QApplication::sendEvent(target, &drop);
              }),
              5);
    EXPECT_EQ(Dir1()->path(), q(tree.path("here")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("here")));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
}

TEST_F(DeadMountTest, TheVolumesAndTheirKindsAnswerWithinTheirBound)
{
    mount->hang();
    PosixPlatform real;
    std::vector<Volume> volumes;
    EXPECT_LT(secondsFor([&] { volumes = real.volumes(); }), 5);
    // All of them still listed, the dead one by its path; and once one has
    // not answered, nothing waits on it again.
    const auto listed = [&](const std::string& root) {
        return std::any_of(volumes.begin(), volumes.end(),
                           [&](const Volume& v) { return v.driveText == u16(q(root)); });
    };
    EXPECT_TRUE(listed("/"));
    EXPECT_TRUE(listed(mount->path()));
    EXPECT_EQ(
        secondsFor([&] { EXPECT_EQ(real.driveOf(view(q(mount->path() + "/sub"))), u16(q(mount->path()))); }),
        0);
    EXPECT_LT(secondsFor([&] { EXPECT_EQ(real.driveKind(view(q(mount->path()))), DriveKind::Fixed); }), 5);
}
