/*
 * Fits a saved window rectangle to the screens present now. Gaps are filled from the current
 * rectangle, values bounded, and the screen sharing the largest area with the result then limits
 * it. Size is settled before position, because the furthest allowed start depends on it.
 */
#include "core/placement_rule.h"

#include <algorithm>
#include <cmath>

namespace sorvanta {

namespace {

// Any value the window can take: finite and within the 16-bit pixel range
// that window systems hold coordinates in.
constexpr float kLargestUnits = 32767.0F * 15;

// NaN compares false with both limits and would pass through the clamp, so it is caught first; an
// infinity ends at a limit.
float finite(float value, float fallback)
{
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, -kLargestUnits, kLargestUnits);
}

float overlap(float a0, float a1, float b0, float b1)
{
    return std::max(0.0F, std::min(a1, b1) - std::max(a0, b0));
}

// Needs at least one screen. The first wins a tie, and also when none overlaps; the result refers
// into `screens`.
const UnitRect& screenHolding(const UnitRect& r, const std::vector<UnitRect>& screens)
{
    const UnitRect* best = &screens.front();
    float bestArea = 0;
    for (const UnitRect& s : screens) {
        const float area = overlap(r.left, r.left + r.width, s.left, s.left + s.width) *
                           overlap(r.top, r.top + r.height, s.top, s.top + s.height);
        if (area > bestArea) {
            bestArea = area;
            best = &s;
        }
    }
    return *best;
}

// The inner max keeps the upper limit from falling below the lower, which std::clamp requires; an
// oversized window starts at the screen's start. On a screen from 0 to 1000, size 300 moves start
// 900 to 700.
float within(float start, float size, float screenStart, float screenSize)
{
    return std::clamp(start, screenStart, screenStart + std::max(0.0F, screenSize - size));
}

} // namespace

UnitRect placeOnScreen(const SavedPlacement& saved, const UnitRect& current,
                       const std::vector<UnitRect>& screens)
{
    UnitRect r;
    r.left = finite(saved.left.value_or(current.left), current.left);
    r.top = finite(saved.top.value_or(current.top), current.top);
    r.width = finite(saved.width.value_or(current.width), current.width);
    r.height = finite(saved.height.value_or(current.height), current.height);
    r.width = std::max(r.width, kMinimumRestoredWidth);
    r.height = std::max(r.height, kMinimumRestoredHeight);
    if (screens.empty())
        return r;

    const UnitRect& screen = screenHolding(r, screens);
    // The minimum outranks a smaller screen, so the window may then reach past its edge.
    r.width = std::min(r.width, std::max(screen.width, kMinimumRestoredWidth));
    r.height = std::min(r.height, std::max(screen.height, kMinimumRestoredHeight));
    // A coordinate not saved stays where the window system put it.
    if (saved.left)
        r.left = within(r.left, r.width, screen.left, screen.width);
    if (saved.top)
        r.top = within(r.top, r.height, screen.top, screen.height);
    return r;
}

UnitRect centredOn(const UnitRect& screen, float width, float height)
{
    return {screen.left + (screen.width - width) / 2, screen.top + (screen.height - height) / 2, width,
            height};
}

} // namespace sorvanta
