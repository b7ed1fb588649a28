// Faults a desktop meets, through the real window over real folders: media
// going away, odd and long names, broken settings files, and a long run of
// option clicks over a large folder.
#include "../support/program_run.h"
#include "../support/signal_state.h"
#include "../support/slow_mount.h"
#include "../support/tmpfs_mount.h"
#include "../support/window_fixture.h"

#include "core/settings_codec.h"
#include "platform/qt/settings_file.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorvanta;
using namespace sorvanta::test;

class FaultTest : public WindowTest {
protected:
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }
};

TEST_F(FaultTest, AVolumeUnmountedWhileListedGivesAnEmptyListing)
{
    TmpfsMount volume(tree.path("usb"), "1m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    tree.file("usb/a.mp3");
    tree.dir("usb/Sub");
    open();
    list("usb");
    ASSERT_EQ(text(), QStringLiteral("a.mp3"));
    ASSERT_EQ(std::system(("umount '" + tree.path("usb") + "'").c_str()), 0);
    form->listing().rebuild();
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("usb")));
    // Its sub-folder has gone with it.
    EXPECT_EQ(Dir1()->path(), q(tree.path("usb")));
    EXPECT_EQ(Dir1()->subFolderCount(), 0);
}

TEST_F(FaultTest, OddNamesListNavigateAndExport)
{
    const std::string names[] = {"cr\rname.mp3",
                                 "lf\nname.mp3",
                                 "tab\tname.mp3",
                                 "nb\u00A0sp.mp3",
                                 "line\u2028sep.mp3",
                                 "-leading.mp3",
                                 std::string(251, 'n') + ".mp3",
                                 std::string("bad\xFF\xFE") + ".mp3"};
    for (const auto& n : names)
        tree.file("odd/" + n);
    open();
    list("odd");
    const QStringList lines = text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), static_cast<int>(std::size(names)));
    EXPECT_TRUE(lines.contains(QStringLiteral("-leading.mp3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("tab\tname.mp3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("line\u2028sep.mp3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("bad\uFFFD\uFFFD.mp3")));

    // A path of over 4000 bytes, sixteen folders of 250 bytes deep, opens and
    // lists; its listing file would pass the system's path limit, so the
    // export fails cleanly, and one level up it succeeds.
    std::string deep = "deep";
    for (int i = 0; i < 16; ++i)
        deep += "/" + std::string(249, static_cast<char>('a' + i));
    tree.file(deep + "/x.mp3");
    ASSERT_GT(tree.path(deep).size(), 4000u);
    list(deep);
    EXPECT_EQ(text(), QStringLiteral("x.mp3"));
    QTest::mouseClick(Command1(), Qt::LeftButton);
    EXPECT_FALSE(Command5()->isEnabled());

    const std::string shallower = deep.substr(0, deep.rfind('/'));
    list(shallower);
    QTest::mouseClick(Command1(), Qt::LeftButton);
    EXPECT_TRUE(Command5()->isEnabled());
    EXPECT_EQ(tree.read(shallower + "/" + std::string(249, 'o') + ".txt"), "\r\n");
}

TEST_F(FaultTest, BrokenSettingsFilesStartTheWindowAllTheSame)
{
    tree.file("start/a.mp3");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(q(tree.path("start")));
    struct Row {
        const char* name;
        void (*make)(const TempTree&);
    };
    const Row rows[] = {
        {"a folder named 設定.ini", [](const TempTree& t) { t.dir("program/設定.ini"); }},
        {"binary garbage",
         [](const TempTree& t) {
             static const char garbage[] = "\x00\xFF\r\r\n\x80garbage\x01";
             t.file("program/設定.ini", std::string(garbage, sizeof garbage - 1));
         }},
        {"1 GB of one line",
         [](const TempTree& t) {
             t.file("program/設定.ini");
             std::filesystem::resize_file(t.path("program/設定.ini"), 1ull << 30); // sparse: no disk used
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(tree.path("program/設定.ini"));
        row.make(tree);
        QElapsedTimer clock;
        clock.start();
        open();
        EXPECT_LT(clock.elapsed(), 5000); // the huge file is not read whole
        EXPECT_EQ(text(), QStringLiteral("a.mp3"));
        form.reset(); // no shut-down: the file stays as the row made it
    }
    std::filesystem::remove_all(tree.path("program/設定.ini"));
    QDir::setCurrent(previous);
}

TEST(SettingsFileFault, TheReaderTakesABoundedPrefix)
{
    TempTree tree;
    tree.file("big.ini");
    std::filesystem::resize_file(tree.path("big.ini"), 1ull << 30);
    const auto bytes = readSettingsBytes(QString::fromStdString(tree.path("big.ini")));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), kSettingsReadLimit);
}

namespace {

// The real program run from "/" with no display and the tree as its home.
void prepareProgramRun(QProcess& process, const TempTree& tree)
{
    process.setWorkingDirectory(QStringLiteral("/"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(tree.path()));
    process.setProcessEnvironment(environment);
}

} // namespace

// Root reads any file, so the unreadable file is tried by the real program
// run as another user: it must start (and be stopped) rather than crash.
TEST(SettingsFileFault, AnUnreadableFileAsAnotherUser)
{
    if (geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "needs root and setpriv to run the program as another user";
    TempTree tree;
    const std::string program = tree.dir("program");
    programCopiedInto(program);
    tree.file("program/設定.ini", "\"/\"\r\n1\r\n2\r\n3000\r\n4000\r\n");
    chmod((program + "/設定.ini").c_str(), 0);
    chmod(tree.path().c_str(), 0755);
    QProcess process;
    prepareProgramRun(process, tree);
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                   QStringLiteral("--clear-groups"), QString::fromStdString(program + "/sorvanta")});
    ASSERT_TRUE(process.waitForStarted());
    // setpriv becomes the program: up once that process catches SIGTERM.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catchesSignal(process.processId(), SIGTERM); }, 60000))
        << "the program never came up";
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "the program crashed";
}

namespace {

// A folder "big" of 100,000 empty track files; empty where one cannot be
// made.
std::string hundredThousandTracks(TempTree& tree)
{
    const std::string big = tree.dir("big");
    for (int i = 0; i < 100000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/track%07d.mp3", i);
        std::FILE* f = std::fopen((big + name).c_str(), "w");
        if (!f)
            return {};
        std::fclose(f);
    }
    return big;
}

} // namespace

// Ended by the system from the moment it catches SIGTERM, while its start
// still waits for a folder: the request is taken once the window is up,
// saved as at a close, never lost in the constructor's wait.
TEST(SettingsFileFault, EndedWhileItsStartWaitsForAFolder)
{
    TempTree tree;
    SlowMount mount(tree.dir("fs"), 2000);
    if (!mount.mounted())
        GTEST_SKIP() << "slow file system not available: " << mount.skipReason();
    mount.setDelay(std::chrono::milliseconds(2000)); // longer than any wait of the window's
    const std::string big = hundredThousandTracks(tree);
    ASSERT_FALSE(big.empty());
    struct Row {
        const char* name;
        std::string settings;
    };
    const Row rows[] = {
        // The start-up's own read, begun while the controls are built.
        {"the saved folder on a slow mount", "\"" + mount.path() + "\"\r\n1\r\n2\r\n3000\r\n4000\r\n"},
        // A bad line 2: the recovery's drive change lists the saved folder,
        // waited for while the window is built.
        {"a recovery listing a large folder", "\"" + big + "\"\r\nx\r\n"},
    };
    const std::string program = tree.dir("program");
    programCopiedInto(program);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tree.file("program/設定.ini", row.settings);
        QProcess process;
        prepareProgramRun(process, tree);
        process.start(QString::fromStdString(program + "/sorvanta"), {});
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return catchesSignal(process.processId(), SIGTERM); }, 60000));
        process.terminate();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            FAIL() << "the request to end was lost";
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        const std::string settings = tree.read("program/設定.ini");
        EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 5) << settings;
    }
}

TEST_F(FaultTest, HundredsOfOptionClicksOverALargeFolder)
{
    const std::string big = hundredThousandTracks(tree);
    ASSERT_FALSE(big.empty());
    open();
    list("big");
    QAbstractButton* cycle[] = {Check1(), Option2(), Check3(), Option1(), Option10(), Option6()};
    for (int i = 0; i < 300; ++i)
        click(cycle[i % std::size(cycle)]);
    // 300 clicks: Check1 and Check3 ticked 50 times each (so unticked), with
    // extension, the music group.
    const QString t = text();
    EXPECT_TRUE(t.startsWith(QStringLiteral("track0000000.mp3\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("\r\ntrack0099999.mp3")));
    EXPECT_EQ(t.count(QStringLiteral("\r\n")), 99999);
}

// Ended by the system, the program saves its settings as at a close.
TEST(SettingsFileFault, TheProgramEndedBySigtermSavesItsSettings)
{
    TempTree tree;
    const std::string program = tree.dir("program");
    programCopiedInto(program);
    QProcess process;
    prepareProgramRun(process, tree);
    process.start(QString::fromStdString(program + "/sorvanta"), {});
    ASSERT_TRUE(process.waitForStarted());
    // Caught from before the start-up lists: a SIGTERM from here on is a close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catchesSignal(process.processId(), SIGTERM); }, 60000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    const std::string settings = tree.read("program/設定.ini");
    EXPECT_EQ(settings.substr(0, 5), "\"/\"\r\n");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 5);
}
