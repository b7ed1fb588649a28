// A listing down into sub-folders on a real slow file system (tests/fuse):
// the pane's progress counts the folders as each is read, and Esc ends a
// deep read with the window free for the next.
#include "../support/slow_mount.h"
#include "../support/window_fixture.h"

#include <QElapsedTimer>

#include <chrono>
#include <fstream>

using namespace sorvanta;
using namespace sorvanta::test;
using namespace std::chrono_literals;

namespace {

constexpr int kLevels = 60;

// The number before " フォルダー" in the pane's progress, or -1.
int foldersShown(const QString& text)
{
    static const QString prefix = QStringLiteral("読み込み中… ");
    const qsizetype end = text.indexOf(QStringLiteral(" フォルダー、"));
    if (!text.startsWith(prefix) || end < 0)
        return -1;
    return text.mid(prefix.size(), end - prefix.size()).toInt();
}

// The number before " 件" in the pane's progress down sub-folders, or -1.
long entriesShown(const QString& text)
{
    static const QString after = QStringLiteral(" フォルダー、");
    const qsizetype start = text.indexOf(after);
    const qsizetype end = text.indexOf(QStringLiteral(" 件、"));
    if (start < 0 || end < start)
        return -1;
    return text.mid(start + after.size(), end - start - after.size()).toLong();
}

} // namespace

class TreeSlowTest : public WindowTest {
protected:
    std::unique_ptr<SlowMount> mount;

    void SetUp() override
    {
        WindowTest::SetUp();
        mount = std::make_unique<SlowMount>(tree.dir("fs"), rootFiles(), kLevels);
        if (!mount->mounted())
            GTEST_SKIP() << "slow file system not available: " << mount->skipReason();
        // The user's 書式.ini from an earlier run: down a hundred levels.
        std::ofstream(tree.path("program/書式.ini"), std::ios::binary) << "depth=100\r\n";
        open();
        ASSERT_TRUE(openFolder(q(mount->path())));
    }
    virtual int rootFiles() const { return 10; }
    void TearDown() override
    {
        WindowTest::TearDown(); // the window first: the mount must be free to go
        mount.reset();
    }
    template <typename F> bool waitUntil(F done, std::chrono::milliseconds limit = 60s)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limit.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    void click(QAbstractButton* b)
    {
        inEventLoop([b] { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); });
    }
};

TEST_F(TreeSlowTest, ProgressCountsTheFoldersAndEscEndsADeepRead)
{
    // Fast, the whole tree: the root's tracks, then one deep.mp3 a level.
    const QStringList lines = text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10 + kLevels);
    EXPECT_EQ(lines.last(), QString(QStringLiteral("sub/").repeated(kLevels) + QStringLiteral("deep.mp3")));

    mount->setDelay(150ms); // every folder's read
    platform->clearReads();
    click(Check1());
    ASSERT_TRUE(form->listing().reading());
    int first = -1;
    ASSERT_TRUE(waitUntil([&] { return (first = foldersShown(text())) >= 1; })) << text().toStdString();
    ASSERT_TRUE(waitUntil([&] { return foldersShown(text()) > first; })) << text().toStdString();
    EXPECT_TRUE(text().endsWith(QStringLiteral("（Esc で中止）")));

    inEventLoop([&] { QTest::keyClick(Text1(), Qt::Key_Escape); });
    EXPECT_FALSE(form->listing().reading());
    EXPECT_EQ(text(), QString());
    EXPECT_LT(platform->reads().size(), static_cast<std::size_t>(kLevels)) << "the walk went on to its end";

    // The window goes on: the next listing is whole.
    mount->setDelay(0ms);
    form->listing().rebuild();
    waitUntilIdle();
    EXPECT_EQ(text().split(QStringLiteral("\r\n")).size(), 10 + kLevels);
    EXPECT_TRUE(text().startsWith(QStringLiteral("01 track000000.mp3")));
}

// A sub-folder whose read breaks off partway is one line with the system's
// reason, none of what it gave before; the folders around it are listed.
TEST_F(TreeSlowTest, ASubFolderFailingPartwayIsOneLineWithItsReason)
{
    tree.file("fs/Album/a.mp3");
    mount->failAfter(5);
    ASSERT_TRUE(openFolder(QString::fromStdString(tree.path("fs"))));
    EXPECT_EQ(text(), QStringLiteral("Album/a.mp3\r\nmnt/ (読み込めません: Input/output error)"));
    EXPECT_EQ(clipboard.text, text());
}

// A root of a thousand tracks: more than a reader's batch of progress.
class TreeProgressTest : public TreeSlowTest {
protected:
    int rootFiles() const override { return 1000; }
};

// The root is read once, by the walk, so its entries count once: read
// twice (once for the folder list), the count passed 1900 as soon as the
// walk had read the root.
TEST_F(TreeProgressTest, TheListedFolderEntriesCountOnce)
{
    mount->setDelay(100ms);
    click(Check1());
    ASSERT_TRUE(form->listing().reading());
    ASSERT_TRUE(waitUntil([&] { return foldersShown(text()) >= 1; })) << text().toStdString();
    const long entries = entriesShown(text());
    EXPECT_GE(entries, 1000);
    EXPECT_LT(entries, 1500) << text().toStdString();
    inEventLoop([&] { QTest::keyClick(Text1(), Qt::Key_Escape); });
    EXPECT_FALSE(form->listing().reading());
}
