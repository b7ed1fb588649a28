// The real program's window, started as a user starts it: with Qt's own
// options, and on a placement saved at another scale factor. The program
// runs from a folder of its own, so that it keeps 設定.ini beside itself
// there, under the offscreen platform, and is ended by SIGTERM as the system
// ends it, which saves as a close does.
#include "../support/ended_run.h"
#include "../support/program_run.h"
#include "../support/temp_tree.h"
#include "core/placement_rule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

struct Placement {
    float top = 0, left = 0, height = 0, width = 0;
};

// The program copied into `tree`'s "program" folder.
std::string programIn(const TempTree& tree)
{
    return programCopiedInto(tree.path("program"));
}

} // namespace

TEST(WindowProgram, QtsOwnOptionsGoToTheWindow)
{
    if (!std::filesystem::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc here to see when the program catches SIGTERM";
    TempTree tree;
    tree.file("listed/a.mp3");
    const std::string program = programIn(tree);
    // No display at all: only Qt's own -platform option can open the window.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    const Ended ended = runUntilEnded(
        program,
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
         QStringLiteral("fusion"), QStringLiteral("-reverse"), QString::fromStdString(tree.path("listed"))},
        env);
    EXPECT_TRUE(ended.ranUntilEnded) << ended.err.toStdString();
    EXPECT_EQ(ended.status, 0) << ended.err.toStdString();
    EXPECT_FALSE(ended.err.contains("Unknown option")) << ended.err.toStdString();
    // The window opened on the folder given after the options.
    EXPECT_NE(tree.read("program/設定.ini").find(tree.path("listed")), std::string::npos);
}

TEST(WindowProgram, APlacementSavedAtOneScaleComesBackWholeAtAnother)
{
    if (!std::filesystem::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc here to see when the program catches SIGTERM";
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    const QSize device = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_GE(device.width(), 600);
    ASSERT_GE(device.height(), 600);
    struct Row {
        const char* name;
        double scale;    // the scale factor of the start that restores
        Placement saved; // layout units, as 設定.ini holds them
    } rows[] = {
        // 500 x 500 pixels at 100, 100: whole on the screen at scale 1.
        {"saved at scale 1, restored at scale 2", 2, {1500, 1500, 7500, 7500}},
        {"saved at scale 1, restored at scale 1.5", 1.5, {0, 1500, 7500, 7500}},
        // 300 x 250 pixels, the whole screen's right half at scale 2.
        {"saved at scale 2, restored at scale 1", 1, {0, 4500, 3750, 4500}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The screen in layout units as the restoring start sees it.
        const float screenWidth = static_cast<float>(std::floor(device.width() / row.scale) * 15);
        const float screenHeight = static_cast<float>(std::floor(device.height() / row.scale) * 15);
        TempTree tree;
        tree.file("listed/a.mp3");
        const std::string program = programIn(tree);
        std::ostringstream lines;
        lines << '"' << tree.path("listed") << "\"\r\n"
              << row.saved.top << "\r\n"
              << row.saved.left << "\r\n"
              << row.saved.height << "\r\n"
              << row.saved.width << "\r\n";
        tree.file("program/設定.ini", lines.str());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(row.scale));
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        const Ended ended = runUntilEnded(program, {}, env);
        ASSERT_TRUE(ended.ranUntilEnded) << ended.err.toStdString();
        EXPECT_EQ(ended.status, 0) << ended.err.toStdString();

        std::istringstream saved(tree.read("program/設定.ini"));
        std::string folder;
        Placement p;
        std::getline(saved, folder);
        saved >> p.top >> p.left >> p.height >> p.width;
        ASSERT_FALSE(saved.fail()) << tree.read("program/設定.ini");
        EXPECT_GE(p.left, 0);
        EXPECT_GE(p.top, 0);
        EXPECT_LE(p.left + p.width, screenWidth);
        EXPECT_LE(p.top + p.height, screenHeight);
        EXPECT_GE(p.width, kMinimumRestoredWidth);
        EXPECT_GE(p.height, kMinimumRestoredHeight);
        // What fitted is kept as it was.
        if (row.saved.left + row.saved.width <= screenWidth &&
            row.saved.top + row.saved.height <= screenHeight) {
            EXPECT_EQ(p.width, row.saved.width);
            EXPECT_EQ(p.height, row.saved.height);
        }
    }
}

// Ended by the system at any moment of its start, with the start-up's
// listing still being made on its thread: every time a clean end, never a
// crash of the listing running under the program's exit. The fault showed
// in a few starts of a hundred, where the close is quickest: nothing to save
// (a FIFO where 設定.ini would be, never opened). So the start is ended many
// times, at staggered moments, half of them saving.
TEST(WindowProgram, EndedAtAnyMomentOfItsStartItEndsCleanly)
{
    if (!std::filesystem::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc here to see when the program catches SIGTERM";
    TempTree tree;
    for (int i = 0; i < 3; ++i)
        tree.file("listed/track" + std::to_string(i) + ".mp3");
    const std::string program = programIn(tree);
    const std::string settings = tree.path("program/設定.ini");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), QString::fromStdString(tree.path()));
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool saves = round % 2 == 0;
        std::filesystem::remove(settings);
        if (!saves) {
            ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
        }
        const Ended ended = runUntilEnded(program, {QString::fromStdString(tree.path("listed"))}, env,
                                          std::chrono::milliseconds(round / 2 % 4));
        ASSERT_TRUE(ended.ranUntilEnded) << ended.err.toStdString();
        ASSERT_EQ(ended.status, 0) << ended.err.toStdString();
        if (saves) {
            ASSERT_NE(tree.read("program/設定.ini").find(tree.path("listed")), std::string::npos);
        }
    }
}
