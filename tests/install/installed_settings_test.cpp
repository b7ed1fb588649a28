// Where a program installed with `cmake --install` keeps its settings, for
// two different prefixes: the real install of this build, and the real
// platform's rule over what the install left on disk.
#include "../support/temp_tree.h"
#include "core/settings_codec.h"
#include "platform/qt/posix_platform.h"
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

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
