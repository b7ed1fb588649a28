// Which of the window's controls a user may use, as a function of the
// listing's mode and cut count: the handlers apply it after every change of
// either, so no handler decides it on its own.
#pragma once

#include "core/listing_rule.h"

namespace sorvanta {

struct ControlStates {
    bool fileOptions = true; // the extension choice and the type groups: a sub-folder listing has neither
    bool fullPath = true;    // the full path and a cut exclude each other
};

ControlStates controlStates(ListingMode mode, int cutCount);

} // namespace sorvanta
