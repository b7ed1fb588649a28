// The screens as Qt sees them, in logical pixels turned into layout units, so
// that the placement holds at every scale and on Windows as on X11.
#pragma once

#include "ui/seams.h"

namespace sorvanta {

class QtScreens : public Screens {
public:
    std::vector<UnitRect> availableAreas() const override;
};

} // namespace sorvanta
