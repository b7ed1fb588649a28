// Where a restored window goes: the placement saved in 設定.ini, brought whole
// onto an available screen. A placement saved at another scale, on a larger
// screen or on a screen that is gone, or a size no window can have (a few
// units, 1E+09, 3.4E+38), gives a window the user can see and reach.
// Layout units throughout; the screens are the areas free of panels.
#pragma once

#include <optional>
#include <vector>

namespace sorvanta {

struct UnitRect {
    float left = 0, top = 0, width = 0, height = 0;
};

// The values of the settings file that start-up applies: each one given only
// when its line held a number greater than 0.
struct SavedPlacement {
    std::optional<float> top, left, height, width;
};

// The smallest outer size restored: the left column of controls and a few
// rows of the folder list above the frames.
inline constexpr float kMinimumRestoredWidth = 4200;
inline constexpr float kMinimumRestoredHeight = 3300;

// The outer rectangle for a window that now lies at `current` (where the
// window system put it, its size as created). A value not saved keeps the
// current one; the size is held between the minimum and the screen's size;
// a saved left or top moves the window whole onto the screen it mostly lies
// on (the first screen when it lies on none). With no screen known the
// sizes are only held finite and the position is left as saved.
UnitRect placeOnScreen(const SavedPlacement& saved, const UnitRect& current,
                       const std::vector<UnitRect>& screens);

// The outer rectangle of a window of this size centred on the screen.
UnitRect centredOn(const UnitRect& screen, float width, float height);

} // namespace sorvanta
