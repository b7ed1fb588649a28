#include "core/installed_location.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(SettingsLocation, InstalledProgramsKeepSettingsInTheUsersFolder)
{
    EXPECT_TRUE(isInstalledLocation(u"/usr/bin", u"/usr/local/bin"));
    EXPECT_TRUE(isInstalledLocation(u"/usr/local/bin", u"/usr/local/bin"));
    EXPECT_TRUE(isInstalledLocation(u"/home/u/.local/bin", u"/home/u/.local/bin"));
    EXPECT_TRUE(isInstalledLocation(u"/opt/sorvanta", u"/usr/local/bin"));
    EXPECT_FALSE(isInstalledLocation(u"/home/u/src/sorvanta/build", u"/usr/local/bin"));
    EXPECT_FALSE(isInstalledLocation(u"/home/u/Sorvanta", u"/usr/local/bin"));
}
