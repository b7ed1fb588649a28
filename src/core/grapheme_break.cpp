/*
 * Finds where a cluster ends by stepping through code points and deciding, for each neighbouring
 * pair, whether they stay together. Their properties come from a flat array for the first plane
 * and from a binary search of the range table above it. Most rules need just the two neighbours;
 * emoji sequences and flags also depend on what came earlier, which three running variables carry.
 */
#include "core/grapheme_break.h"

#include "core/grapheme_table.h"

#include <algorithm>
#include <array>

namespace sorvanta {

namespace {

// Needs kRanges sorted by `first` and free of overlaps. upper_bound gives the first range that
// starts past the code point, so the one before it is the only candidate.
GraphemeBreak lookUp(char32_t codePoint)
{
    using grapheme_data::kRanges;
    const auto* range =
        std::upper_bound(std::begin(kRanges), std::end(kRanges), codePoint,
                         [](char32_t cp, const grapheme_data::Range& r) { return cp < r.first; });
    // The start is tested first, because the decrement must not run there. A code point in a gap
    // between ranges lies past `last` and is Other.
    if (range == std::begin(kRanges) || codePoint > (--range)->last)
        return GraphemeBreak::Other;
    return range->property;
}

} // namespace

GraphemeBreak graphemeBreakOf(char32_t codePoint)
{
    // Names are nearly all in the first plane: one byte a code point there,
    // filled once, spares the cut a search per character.
    static const auto firstPlane = [] {
        // Zeroed entries read as Other, the first enumerator, so code points in no range need no
        // writing.
        std::array<GraphemeBreak, 0x10000> table{};
        for (const auto& r : grapheme_data::kRanges) {
            // The second test keeps a range that runs past the first plane inside the array.
            for (char32_t cp = r.first; cp <= r.last && cp < 0x10000; ++cp)
                table[cp] = r.property;
        }
        return table;
    }();
    return codePoint < 0x10000 ? firstPlane[codePoint] : lookUp(codePoint);
}

namespace {

// The code point at `i` and the units it takes.
char32_t codePointAt(std::u16string_view text, std::size_t i, std::size_t& units)
{
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    units = 1;
    return c;
}

bool isControl(GraphemeBreak p)
{
    return p == GraphemeBreak::Control || p == GraphemeBreak::CR || p == GraphemeBreak::LF;
}

} // namespace

std::size_t nextGraphemeBoundary(std::u16string_view text, std::size_t from)
{
    using G = GraphemeBreak;
    if (from >= text.size())
        return text.size();
    std::size_t units;
    G previous = graphemeBreakOf(codePointAt(text, from, units));
    std::size_t i = from + units;
    // GB11: an emoji, any extends, then ZWJ, so far; GB12/13: regional
    // indicators seen in a row.
    bool pictographicThenExtends = previous == G::Extended_Pictographic;
    bool pictographicZwj = false;
    int regionalIndicators = previous == G::Regional_Indicator ? 1 : 0;

    while (i < text.size()) {
        const G next = graphemeBreakOf(codePointAt(text, i, units));
        bool joined;
        // The first rule that matches wins, so the order matters: CR LF has to be tested before
        // the control rule, which would split it, and the control rule before Extend, so that an
        // accent after a line end does not join it.
        if (previous == G::CR && next == G::LF)
            joined = true; // GB3
        else if (isControl(previous) || isControl(next))
            joined = false; // GB4, GB5
        else if (previous == G::L && (next == G::L || next == G::V || next == G::LV || next == G::LVT))
            joined = true; // GB6
        else if ((previous == G::LV || previous == G::V) && (next == G::V || next == G::T))
            joined = true; // GB7
        else if ((previous == G::LVT || previous == G::T) && next == G::T)
            joined = true; // GB8
        else if (next == G::Extend || next == G::ZWJ || next == G::SpacingMark || previous == G::Prepend)
            joined = true; // GB9, GB9a, GB9b
        else if (pictographicZwj && next == G::Extended_Pictographic)
            joined = true; // GB11
        else if (previous == G::Regional_Indicator && next == G::Regional_Indicator)
            joined = regionalIndicators % 2 == 1; // GB12, GB13
        else
            joined = false; // GB999
        if (!joined)
            break;

        // Set before the next statement overwrites pictographicThenExtends, whose old value it
        // needs. It holds for one step only, so the second emoji must follow the ZWJ directly.
        pictographicZwj = pictographicThenExtends && next == G::ZWJ;
        pictographicThenExtends =
            next == G::Extended_Pictographic || (pictographicThenExtends && next == G::Extend);
        // With four indicators in a row, the count is 1 at the second, which joins, and 2 at the
        // third, which breaks: two flags.
        regionalIndicators = next == G::Regional_Indicator ? regionalIndicators + 1 : 0;
        previous = next;
        i += units;
    }
    return i;
}

} // namespace sorvanta
