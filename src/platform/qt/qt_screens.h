// The screens as Qt sees them, in logical pixels turned into layout units, so
// that the placement holds at every scale and on Windows as on X11.
#pragma once

#include "core/placement_rule.h"

#include <vector>

namespace sorvanta {

// Each screen's area free of panels, the primary screen first.
std::vector<UnitRect> availableScreenAreas();

} // namespace sorvanta
