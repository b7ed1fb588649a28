// A folder whose read breaks off partway, on the test file system of
// tests/fuse: the disk answers EIO after some entries, or the daemon dies
// mid-read. Part of a folder is never shown, copied, printed or written as
// its listing: the window, its worker and the command line all see a read
// that failed.
#include "../support/program_run.h"
#include "../support/slow_mount.h"
#include "../support/window_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace sorvanta;
using namespace sorvanta::test;
using namespace std::chrono_literals;

namespace {

constexpr int kFiles = 5000;
constexpr int kReadBeforeTheBreak = 1000;

struct Break {
    const char* name;
    void (SlowMount::*make)(int);
    QByteArrayList reasons; // what the command line may say, as strerror says it
};
const Break kBreaks[] = {
    {"the disk answers EIO", &SlowMount::failAfter, {"Input/output error"}},
    // The call in flight when the daemon goes is aborted; later ones find
    // no connection.
    {"the daemon dies",
     &SlowMount::dieAfter,
     {"Software caused connection abort", "Transport endpoint is not connected"}},
};

} // namespace

class BrokenReadTest : public WindowTest {
protected:
    std::unique_ptr<SlowMount> mount;

    bool mountFresh()
    {
        mount.reset();
        mount = std::make_unique<SlowMount>(tree.dir("fs"), kFiles);
        return mount->mounted();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        mount.reset();
    }
    QString mountPath() const { return q(mount->path()); }
};

TEST_F(BrokenReadTest, TheCommandLineSaysWhyExitsOneAndWritesNothing)
{
    for (const Break& row : kBreaks) {
        SCOPED_TRACE(row.name);
        for (const bool toFile : {false, true}) {
            SCOPED_TRACE(toFile ? "--output" : "standard output");
            if (!mountFresh())
                GTEST_SKIP() << "slow file system not available: " << mount->skipReason();
            const std::string output = tree.file("out/earlier.txt", "an earlier listing\r\n");
            ((*mount).*row.make)(kReadBeforeTheBreak);
            QStringList arguments = {QStringLiteral("--list"), QStringLiteral("--type"),
                                     QStringLiteral("all")};
            if (toFile)
                arguments << QStringLiteral("--output") << q(output);
            const ProgramRun run = runProgram(QStringLiteral(SORVANTA_BINARY), arguments << mountPath());
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.out.isEmpty()) << run.out.size() << " bytes printed";
            EXPECT_TRUE(std::any_of(row.reasons.begin(), row.reasons.end(), [&](const QByteArray& reason) {
                return run.err.contains(reason);
            })) << run.err.toStdString();
            EXPECT_EQ(tree.read("out/earlier.txt"), "an earlier listing\r\n");
        }
    }
}

// The same read, first whole while the disk answers, then broken: each way
// the window reaches it (a folder click, an option change answered at once,
// one answered by the worker after a slow start) shows no part of it.
TEST_F(BrokenReadTest, TheWindowShowsAndCopiesNoPartOfIt)
{
    if (!mountFresh())
        GTEST_SKIP() << "slow file system not available: " << mount->skipReason();
    tree.file("here/a.mp3");
    open();
    Option10()->select(); // すべて: every one of the mount's files counts
    ASSERT_TRUE(openFolder(mountPath()));
    ASSERT_EQ(File1()->count(), kFiles); // whole while the disk answers

    mount->failAfter(kReadBeforeTheBreak);
    {
        SCOPED_TRACE("a folder click into it from elsewhere");
        list("here");
        EXPECT_FALSE(openFolder(mountPath()));
        EXPECT_EQ(Dir1()->path(), q(tree.path("here")));
        EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    }
    {
        SCOPED_TRACE("an option change on it, answered at once");
        mount.reset();
        ASSERT_TRUE(mountFresh());
        ASSERT_TRUE(openFolder(mountPath()));
        ASSERT_EQ(File1()->count(), kFiles);
        mount->failAfter(kReadBeforeTheBreak);
        QTest::mouseClick(Check1(), Qt::LeftButton, {}, QPoint(4, Check1()->height() / 2));
        EXPECT_FALSE(form->listing().reading());
        EXPECT_EQ(text(), QString());
        EXPECT_TRUE(clipboard.text.value_or(QString()).isEmpty());
        EXPECT_EQ(File1()->count(), 0);
    }
    {
        SCOPED_TRACE("an option change answered by the worker");
        mount->setDelay(300ms); // past the short wait: the result comes later
        QSignalSpy ended(&form->listing(), &ListingController::readingEnded);
        bool onTheWorker = false;
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(Check3(), Qt::LeftButton, {}, QPoint(4, Check3()->height() / 2));
            onTheWorker = form->listing().reading();
        });
        ASSERT_TRUE(ended.wait(30000));
        EXPECT_TRUE(onTheWorker);
        EXPECT_EQ(text(), QString());
        EXPECT_TRUE(clipboard.text.value_or(QString()).isEmpty());
        EXPECT_EQ(File1()->count(), 0);
    }
}
