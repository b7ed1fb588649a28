/*
 * Checks which program folders isInstalledLocation counts as installed. The existence test is
 * passed in as a callable, so an imagined disk answers and the real one is not consulted.
 */
#include "core/installed_location.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace sorvanta;

TEST(SettingsLocation, InstalledProgramsKeepSettingsInTheUsersFolder)
{
    // The files that exist on the imagined disk.
    const std::set<std::u16string> disk = {
        u"/home/u/.local/share/applications/org.sorvanta.Sorvanta.desktop",
        u"/srv/tools/share/sorvanta",
        u"/home/u/build/share/applications/other.desktop",
    };
    const auto exists = [&](std::u16string_view path) { return disk.count(std::u16string(path)) > 0; };
    // A bin folder under another prefix needs the program's own data beside it: /srv/tools/bin
    // counts through /srv/tools/share/sorvanta, while /home/u/build/bin does not, as the desktop
    // entry there belongs to a different program.
    struct Row {
        const char* name;
        std::u16string_view folder;
        bool installed;
    } rows[] = {
        {"system bin", u"/usr/bin", true},
        {"local bin", u"/usr/local/bin", true},
        {"under /opt", u"/opt/sorvanta", true},
        {"user prefix with the desktop entry", u"/home/u/.local/bin", true},
        {"any prefix with the data folder", u"/srv/tools/bin", true},
        {"a bin folder without the program's data", u"/home/u/build/bin", false},
        {"a build folder", u"/home/u/src/sorvanta/build", false},
        {"a portable folder", u"/home/u/Sorvanta", false},
        {"a name merely ending in bin", u"/home/u/.localbin", false},
        {"/optional is not /opt", u"/optional", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isInstalledLocation(row.folder, exists), row.installed);
    }
}
