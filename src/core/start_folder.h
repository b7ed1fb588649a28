// A folder or file named when the program is started: the window opens that
// folder in place of the one saved at the last close. A file opens its folder
// and is selected there, as a dropped file is.
#pragma once

#include <string>

namespace sorvanta {

struct StartFolder {
    std::string nativeFolder; // raw bytes, absolute; empty: the saved folder
    std::string nativeFile;   // raw name of the file to select; empty for a folder
};

} // namespace sorvanta
