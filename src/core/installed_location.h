// Where an installed program keeps its settings: a program in a system or
// install folder cannot write beside itself, a portable one can.
#pragma once

#include <string_view>

namespace sorvanta {

// Whether a program in `programFolder` counts as installed: it lies in the
// install prefix's bin/ or in a system folder, and then keeps its settings in
// the user's configuration folder instead of beside itself.
bool isInstalledLocation(std::u16string_view programFolder, std::u16string_view installBinDir);

} // namespace sorvanta
