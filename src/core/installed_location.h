// Where an installed program keeps its settings: a program in a system or
// install folder cannot write beside itself, a portable one can.
#pragma once

#include <functional>
#include <string_view>

namespace sorvanta {

// Whether a program in `programFolder` (a POSIX path) counts as installed, and
// then keeps its settings in the user's configuration folder instead of
// beside itself. It is installed when it lies in a system program folder, or
// in the bin/ folder of any prefix whose share/ holds the program's data (its
// desktop entry or its own data folder), as `cmake --install --prefix P`
// leaves it. `exists` answers for a path on disk.
bool isInstalledLocation(std::u16string_view programFolder,
                         const std::function<bool(std::u16string_view path)>& exists);

} // namespace sorvanta
