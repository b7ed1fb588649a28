// Prints, as UTF-8, the settings folder that the Windows platform picks for
// this very program file. The settings location test copies it into an
// installed and a portable folder and runs it from there.
#include "core/utf.h"
#include "platform/windows_platform.h"

#include <cstdio>

int main()
{
    const std::string folder = sorvanta::utf16ToUtf8(sorvanta::WindowsPlatform().settingsFolder());
    std::fwrite(folder.data(), 1, folder.size(), stdout);
    return 0;
}
