/*
 * Derives both switches from mode and count alone, keeping no state.
 */
#include "core/control_states.h"

namespace sorvanta {

ControlStates controlStates(ListingMode mode, int cutCount)
{
    return {mode != ListingMode::SubFolders, cutCount == 0};
}

} // namespace sorvanta
