// The folder the window starts in when nothing is restored: the process's
// current folder as its native bytes, so a name that is not valid UTF-8 still
// opens; the home folder when the current one cannot be read back (deleted,
// or longer than the system's limit), never a relative path.
#pragma once

#include <string>

namespace sorvanta {

std::string startFolder();

} // namespace sorvanta
