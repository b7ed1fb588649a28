// The window over a real slow file system (tests/fuse): it answers while a
// folder is read, Esc cancels, the last of many clicks is what is listed,
// closing and exporting during a read behave.
#include "../support/slow_mount.h"
#include "../support/window_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace sorvanta;
using namespace sorvanta::test;
using namespace std::chrono_literals;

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
        ASSERT_TRUE(Dir1()->setPath(q(mount->path())));
        form->listing().rebuild();
        ASSERT_EQ(text().count(QStringLiteral("\r\n")), kFiles - 1);
    }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window first: the mount must be free to go
        mount.reset();
    }

    // A click as the user makes it: delivered by the running event loop.
    static void inEventLoop(const std::function<void()>& step)
    {
        QEventLoop loop;
        QTimer::singleShot(0, [&] {
            step();
            loop.quit();
        });
        loop.exec();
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

    // A timer probe: the worst gap between its ticks while the read goes on.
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
    waitUntil([&] { return clock.elapsed() > 1500; }, 2s);
    probe.stop();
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
    const auto clickFolder = [&](const QString& path) {
        int ancestors = 0;
        while (!Dir1()->entry(-ancestors - 1).isEmpty())
            ++ancestors;
        for (int i = -ancestors; i < Dir1()->subFolderCount(); ++i) {
            if (Dir1()->entry(i) == path) {
                QListWidgetItem* item = Dir1()->item(ancestors + i);
                inEventLoop([&] {
                    QTest::mouseClick(Dir1()->viewport(), Qt::LeftButton, {},
                                      Dir1()->visualItemRect(item).center());
                });
                return;
            }
        }
        ADD_FAILURE() << "no entry " << path.toStdString();
    };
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
    click(Command3()); // 任意: waits for the read, the window answering
    EXPECT_FALSE(reading());
    const QString listed = text();
    ASSERT_TRUE(listed.startsWith(QStringLiteral("0001 track000000.mp3\r\n")));
    EXPECT_EQ(tree.read("Target/mnt.txt"), (listed + QStringLiteral("\r\n")).toStdString());
    EXPECT_TRUE(Command5()->isEnabled());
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

TEST_F(DeadMountTest, StartUpWithTheSavedFolderOnItComesUpOnTheProgramsDrive)
{
    tree.file("program/設定.ini", "\"" + mount->path() + "\"\r\n100\r\n100\r\n3000\r\n4000\r\n");
    mount->hang();
    EXPECT_LT(secondsFor([&] { open(); }), 8);
    EXPECT_NE(Dir1()->path(), q(mount->path()));
    EXPECT_EQ(Drive1()->drive(), QStringLiteral("/"));
    EXPECT_EQ(form->listing().currentFolder(), Dir1()->path()); // listed where it came up
    EXPECT_FALSE(form->listing().reading());
}

TEST_F(DeadMountTest, AFolderClickLeavesTheListWhereItWasAndAnExportFails)
{
    open();
    ASSERT_TRUE(Dir1()->setPath(q(mount->path())));
    form->listing().rebuild();
    const QString listed = text();
    mount->hang();
    EXPECT_LT(secondsFor([&] { EXPECT_FALSE(Dir1()->setPath(q(mount->path() + "/sub"))); }), 5);
    EXPECT_EQ(Dir1()->path(), q(mount->path()));
    EXPECT_EQ(text(), listed);

    dialogs.browseReplies = {q(mount->path())}; // 任意 into the dead mount
    EXPECT_LT(secondsFor([&] { QTest::mouseClick(Command3(), Qt::LeftButton); }), 5);
    EXPECT_FALSE(Command5()->isEnabled());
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
    EXPECT_LT(secondsFor([&] { EXPECT_EQ(real.driveKind(view(q(mount->path()))), kDriveFixed); }), 5);
}
