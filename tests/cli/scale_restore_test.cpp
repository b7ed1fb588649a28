// A placement saved at one scale factor, restored by the real program at
// another: the window comes back whole on the screen and no smaller than the
// window's minimum. The program runs from a folder of its own, so that it
// keeps 設定.ini beside itself there, under the offscreen platform, whose
// screen this test's own process sees at scale 1.
#include "../support/temp_tree.h"
#include "core/placement_rule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// Whether the process has its own handler for SIGTERM yet: before that, the
// signal would end it without the save.
bool catchesTermination(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

struct Placement {
    float top = 0, left = 0, height = 0, width = 0;
};

} // namespace

TEST(ScaleRestore, APlacementSavedAtOneScaleComesBackWholeAtAnother)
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
        const std::string program = tree.path("program/sorvanta");
        std::filesystem::create_directories(tree.path("program"));
        std::filesystem::copy_file(SORVANTA_BINARY, program);
        std::ostringstream lines;
        lines << '"' << tree.path("listed") << "\"\r\n"
              << row.saved.top << "\r\n"
              << row.saved.left << "\r\n"
              << row.saved.height << "\r\n"
              << row.saved.width << "\r\n";
        tree.file("program/設定.ini", lines.str());

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(row.scale));
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(program), {});
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return catchesTermination(process.processId()); }, 20000));
        // Ended as the system ends it: the window comes up, then saves where
        // it lies.
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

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
