// Layout units: positions and sizes of the window and its controls in 1/1440
// inch, 15 to a logical pixel at 96 dots per inch. Qt's high-DPI scaling does
// the rest, so this is the one conversion between the two. The core's rules
// and the settings file speak units only; pixels begin here, where a widget
// or a screen is touched.
#pragma once

#include <cmath>

namespace sorvanta {

inline constexpr int kLayoutUnitsPerPixel = 15;

// Rounded to the nearest pixel.
inline int pixelsFromUnits(double units)
{
    return static_cast<int>(std::lround(units / kLayoutUnitsPerPixel));
}

inline float unitsFromPixels(int pixels)
{
    return static_cast<float>(pixels) * kLayoutUnitsPerPixel;
}

} // namespace sorvanta
