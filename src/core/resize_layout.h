// The layout after a change of the window's size, as arithmetic on plain
// values in layout units; Form_Resize applies it to the controls.
#pragma once

#include <cstdint>
#include <optional>

namespace sorvanta {

// Rounds to the nearest integer, a half to the even neighbour; nothing when
// the result lies outside -32768 to 32767.
std::optional<std::int16_t> toInt16(double value);

struct ResizePlan {
    bool valid = false;                    // false: nothing changes at all
    std::optional<std::int16_t> halfWidth; // text pane left, column widths
    float textHeight = 0;                  // always applied when valid
    std::optional<int> folderListHeight;   // when the free height allows it
};

ResizePlan planResize(float clientWidth, float clientHeight, float driveHeight, float frame1Height,
                      float frame4Height);

} // namespace sorvanta
