/*
 * Works out the new layout from the window's measures, rounding to 16 bits first: a measure that
 * does not fit gives a plan with valid false.
 */
#include "core/resize_layout.h"

#include <cmath>

namespace sorvanta {

std::optional<std::int16_t> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default mode rounds half to even
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

ResizePlan planResize(float clientWidth, float clientHeight, float driveHeight, float frame1Height,
                      float frame4Height)
{
    ResizePlan plan;
    const auto freeHeight = toInt16(static_cast<double>(clientHeight) - (driveHeight + frame1Height));
    if (!freeHeight)
        return plan;
    const auto halfWidth = toInt16(static_cast<double>(clientWidth) / 2);
    if (!halfWidth)
        return plan;
    plan.valid = true;
    if (*halfWidth > 3495)
        plan.halfWidth = halfWidth;
    plan.textHeight = clientHeight;
    // With client height 5000, drive height 1000 and frame 1 height 600, 3400 units are free; a
    // frame 4 height of 400.7 is cut to 400, which gives 3000.
    if (*freeHeight > 400)
        plan.folderListHeight = *freeHeight - static_cast<int>(frame4Height);
    return plan;
}

} // namespace sorvanta
