// Where a program installed with `cmake --install` keeps its settings, for
// two different prefixes: the real install of this build, and the real
// platform's rule over what the install left on disk; and the installed
// program itself, started on the folder saved in the user's folder.
#include "../support/ended_run.h"
#include "../support/temp_tree.h"
#include "core/settings_codec.h"
#include "platform/qt/posix_platform.h"
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// The platform as the program in `folder` sees it.
class ProgramIn : public PosixPlatform {
public:
    explicit ProgramIn(std::string folder) : folder_(std::move(folder)) {}
    std::u16string programFolder() const override { return u16(QString::fromStdString(folder_)); }

private:
    std::string folder_;
};

bool install(const std::string& prefix)
{
    QProcess process;
    process.start(QStringLiteral(SORVANTA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(SORVANTA_BUILD_DIR),
                   QStringLiteral("--prefix"), QString::fromStdString(prefix)});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

std::u16string userFolder()
{
    return u16(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace

TEST(InstalledSettings, AnyPrefixKeepsSettingsInTheUsersFolder)
{
    TempTree tree;
    for (const char* prefix : {"usr", "home/u/.local"}) {
        SCOPED_TRACE(prefix);
        ASSERT_TRUE(install(tree.path(prefix)));
        const std::string bin = tree.path(std::string(prefix) + "/bin");
        ASSERT_TRUE(std::filesystem::exists(bin + "/sorvanta"));
        EXPECT_EQ(ProgramIn(bin).settingsFolder(), userFolder());
    }
}

TEST(InstalledSettings, ProgramWithoutItsDataOrWithSettingsBesideItStaysPortable)
{
    TempTree tree;
    ASSERT_TRUE(install(tree.path("prefix")));
    // The program copied alone into a bin folder elsewhere, as an unpacked
    // archive might hold it.
    const std::string alone = tree.dir("unpacked/bin");
    std::filesystem::copy_file(tree.path("prefix/bin/sorvanta"), alone + "/sorvanta");
    EXPECT_EQ(ProgramIn(alone).settingsFolder(), u16(QString::fromStdString(alone)));

    // A settings file beside an installed program is the user's choice.
    const std::string installed = tree.path("prefix/bin");
    tree.file("prefix/bin/" + qstr(kSettingsFileName).toStdString(), "\"/\"\r\n");
    EXPECT_EQ(ProgramIn(installed).settingsFolder(), u16(QString::fromStdString(installed)));
}

// The installed program finds its folder and the user's settings folder as
// soon as it starts, before its window connects to the display: it opens on
// the folder saved there, not on the folder it was started in, and saves
// back there, nowhere else.
TEST(InstalledSettings, TheInstalledProgramStartsOnTheFolderSavedInTheUsersFolder)
{
    if (!std::filesystem::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc here to see when the program catches SIGTERM";
    TempTree tree;
    ASSERT_TRUE(install(tree.path("usr")));
    tree.file("listed/a.mp3");
    const std::string settings = "home/.config/sorvanta/" + qstr(kSettingsFileName).toStdString();
    tree.file(settings, "\"" + tree.path("listed") + "\"\r\n");
    const std::string elsewhere = tree.dir("elsewhere");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), QString::fromStdString(tree.path("home")));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    const Ended ended = runUntilEnded(tree.path("usr/bin/sorvanta"), {}, env, {}, elsewhere);
    ASSERT_TRUE(ended.ranUntilEnded) << ended.err.toStdString();
    ASSERT_EQ(ended.status, 0) << ended.err.toStdString();

    std::ifstream saved(tree.path(settings));
    std::string folder;
    std::getline(saved, folder);
    EXPECT_EQ(folder, "\"" + tree.path("listed") + "\"\r");
    const std::string name = qstr(kSettingsFileName).toStdString();
    for (const std::string& other : {"home/.config/" + name, "usr/bin/" + name, "elsewhere/" + name}) {
        EXPECT_FALSE(std::filesystem::exists(tree.path(other))) << other;
    }
}
