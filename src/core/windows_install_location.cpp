/*
 * Chooses a settings folder by comparing path text alone, without asking the file system.
 * windowsSettingsFolder leaves the location test to isUnderProgramFiles, which strips trailing
 * separators and compares the front of the folder with each candidate through sameText.
 */
#include "core/windows_install_location.h"

#include "core/case_fold.h"

#include <algorithm>

namespace sorvanta {

namespace {

std::u16string_view withoutTrailingSeparators(std::u16string_view path)
{
    while (!path.empty() && (path.back() == u'\\' || path.back() == u'/'))
        path.remove_suffix(1);
    return path;
}

bool sameText(std::u16string_view a, std::u16string_view b)
{
    // Both kinds of slash count as equal, so C:/Program Files matches C:\Program Files.
    auto same = [](char16_t x, char16_t y) {
        if (x == u'/')
            x = u'\\';
        if (y == u'/')
            y = u'\\';
        return foldCase(x) == foldCase(y);
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

} // namespace

bool isUnderProgramFiles(std::u16string_view folder, const std::vector<std::u16string>& programFilesFolders)
{
    folder = withoutTrailingSeparators(folder);
    for (const std::u16string& candidate : programFilesFolders) {
        const std::u16string_view base = withoutTrailingSeparators(candidate);
        // An empty candidate is skipped, as it would match every path that starts with a
        // separator. The length test keeps the indexing below in range.
        if (base.empty() || folder.size() < base.size() || !sameText(folder.substr(0, base.size()), base))
            continue;
        // C:\Program Files\Sorvanta, not C:\Program Files Extra.
        if (folder.size() == base.size() || folder[base.size()] == u'\\' || folder[base.size()] == u'/')
            return true;
    }
    return false;
}

std::u16string windowsSettingsFolder(std::u16string_view programFolder, bool settingsBesideProgram,
                                     const std::vector<std::u16string>& programFilesFolders,
                                     std::u16string_view userAppData)
{
    // Stripped first, so a path of separators alone counts as unknown and the join below gets a
    // single backslash.
    userAppData = withoutTrailingSeparators(userAppData);
    if (settingsBesideProgram || userAppData.empty() ||
        !isUnderProgramFiles(programFolder, programFilesFolders))
        return std::u16string(programFolder);
    return std::u16string(userAppData) + u"\\Sorvanta";
}

} // namespace sorvanta
