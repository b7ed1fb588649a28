#include "core/installed_location.h"

#include <array>

namespace sorvanta {

bool isInstalledLocation(std::u16string_view programFolder, std::u16string_view installBinDir)
{
    static constexpr std::array<std::u16string_view, 5> systemBins = {u"/usr/bin", u"/usr/local/bin", u"/bin",
                                                                      u"/usr/games", u"/opt"};
    if (programFolder == installBinDir)
        return true;
    for (auto bin : systemBins) {
        if (programFolder == bin || (bin == u"/opt" && programFolder.substr(0, 5) == u"/opt/"))
            return true;
    }
    return false;
}

} // namespace sorvanta
