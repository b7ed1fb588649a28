// Letter case folding for file names, without a locale: the pattern matcher and
// the natural order both ignore case by Unicode simple case folding, one code
// point to one, the same on every platform whatever its own tables say.
#pragma once

#include "core/case_fold_table.h"

#include <string_view>

namespace sorvanta {

constexpr char32_t foldCodePoint(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    namespace t = case_fold_table;
    if (c >= t::kLimit)
        return c;
    const std::uint16_t delta = t::kDelta[t::kBlockOf[c >> t::kShift]][c & ((1u << t::kShift) - 1)];
    return (c & ~char32_t{0xFFFF}) | static_cast<char16_t>(c + delta);
}

// One UTF-16 unit that is not a surrogate. No such unit folds to a surrogate.
constexpr char16_t foldCase(char16_t c)
{
    return static_cast<char16_t>(foldCodePoint(c));
}

constexpr bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The unit at `i` of the folded text: a surrogate pair folds as the code point
// it encodes (Deseret, Osage, Adlam... have case), each of its units in its
// place, so texts are still compared unit by unit; a lone surrogate stays.
constexpr char16_t foldedUnit(std::u16string_view text, std::size_t i)
{
    const char16_t c = text[i];
    if (c < 0xD800 || c > 0xDFFF)
        return foldCase(c);
    const bool high = isHighSurrogate(c);
    const std::size_t lead = high ? i : i - 1;
    if (high ? i + 1 >= text.size() || !isLowSurrogate(text[i + 1]) : i == 0 || !isHighSurrogate(text[i - 1]))
        return c;
    const char32_t folded =
        foldCodePoint(0x10000 + ((char32_t{text[lead]} - 0xD800) << 10) + (text[lead + 1] - 0xDC00));
    return high ? static_cast<char16_t>(0xD800 + ((folded - 0x10000) >> 10))
                : static_cast<char16_t>(0xDC00 + ((folded - 0x10000) & 0x3FF));
}

} // namespace sorvanta
