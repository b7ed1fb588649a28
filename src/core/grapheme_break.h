// User-perceived characters: the extended grapheme clusters of Unicode's text
// segmentation (UAX #29). "é" written as e and a combining accent, "が" as か
// and a voiced mark, a flag of two regional indicators and an emoji joined by
// ZWJ are each one character to a reader, and the cut counts them so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sorvanta {

enum class GraphemeBreak : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    Regional_Indicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    Extended_Pictographic,
};

GraphemeBreak graphemeBreakOf(char32_t codePoint);

// The index just past the cluster that starts at `from` (UTF-16 units); the
// text's size at its end. An unpaired surrogate is a cluster of its own.
std::size_t nextGraphemeBoundary(std::u16string_view text, std::size_t from);

} // namespace sorvanta
