/*
 * Checks how the settings folder is chosen: a program under a program-files folder uses the
 * Sorvanta folder in the user's application data, unless settings already lie beside it or no such
 * data folder is known. A program elsewhere keeps its own folder. Every path is passed in as an
 * argument.
 */
#include "core/windows_install_location.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(WindowsSettingsLocation, InstalledProgramsUseTheUsersFolderPortableOnesTheirOwn)
{
    // One entry ends in a separator and one is empty; if the empty one matched as a prefix,
    // D:\Tools\Sorvanta would count as installed.
    const std::vector<std::u16string> programFiles = {u"C:\\Program Files", u"C:\\Program Files (x86)\\",
                                                      u""};
    const std::u16string appData = u"C:\\Users\\Hana\\AppData\\Roaming";
    // Needs a name of its own: Row holds views, and a temporary string would be gone before the
    // loop reads it.
    const std::u16string appDataWithSeparator = appData + u"\\";
    const std::u16string user = appData + u"\\Sorvanta";
    struct Row {
        const char* name;
        std::u16string_view program;
        bool settingsBeside;
        std::u16string_view appData;
        std::u16string_view expected;
    };
    // "C:\Program Files Extra" shares its first 16 characters with "C:\Program Files", so a match
    // must end at a separator or at the path's end.
    const Row rows[] = {
        {"installed", u"C:\\Program Files\\Sorvanta", false, appData, user},
        {"installed, 32-bit folder", u"C:\\Program Files (x86)\\Sorvanta", false, appData, user},
        {"installed, other letter case", u"c:\\PROGRAM FILES\\sorvanta", false, appData, user},
        {"installed, a folder deeper", u"C:\\Program Files\\Tools\\Sorvanta", false, appData, user},
        {"installed, the folder itself", u"C:\\Program Files", false, appDataWithSeparator, user},
        {"an earlier settings file beside it wins", u"C:\\Program Files\\Sorvanta", true, appData,
         u"C:\\Program Files\\Sorvanta"},
        {"no user folder known", u"C:\\Program Files\\Sorvanta", false, u"", u"C:\\Program Files\\Sorvanta"},
        {"portable", u"D:\\Tools\\Sorvanta", false, appData, u"D:\\Tools\\Sorvanta"},
        {"portable at a root", u"E:\\", false, appData, u"E:\\"},
        {"a name that only begins the same", u"C:\\Program Files Extra\\Sorvanta", false, appData,
         u"C:\\Program Files Extra\\Sorvanta"},
        {"same folder on another drive", u"D:\\Program Files\\Sorvanta", false, appData,
         u"D:\\Program Files\\Sorvanta"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(windowsSettingsFolder(row.program, row.settingsBeside, programFiles, row.appData),
                  row.expected);
    }
}
