#include "core/installed_location.h"

#include <array>
#include <string>

namespace sorvanta {

bool isInstalledLocation(std::u16string_view programFolder,
                         const std::function<bool(std::u16string_view path)>& exists)
{
    static constexpr std::array<std::u16string_view, 4> systemBins = {u"/usr/bin", u"/usr/local/bin", u"/bin",
                                                                      u"/usr/games"};
    for (auto bin : systemBins) {
        if (programFolder == bin)
            return true;
    }
    if (programFolder == u"/opt" || programFolder.starts_with(u"/opt/"))
        return true;

    // <prefix>/bin beside <prefix>/share: a copy of the program that merely
    // sits in some bin/ folder without its data stays portable.
    constexpr std::u16string_view bin = u"/bin";
    if (!programFolder.ends_with(bin))
        return false;
    const std::u16string share =
        std::u16string(programFolder.substr(0, programFolder.size() - bin.size())) + u"/share";
    for (std::u16string_view data : {u"/applications/org.sorvanta.Sorvanta.desktop", u"/sorvanta"}) {
        if (exists(share + std::u16string(data)))
            return true;
    }
    return false;
}

} // namespace sorvanta
