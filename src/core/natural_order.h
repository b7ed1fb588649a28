// The order of the folder and file lists: natural order with letter case
// ignored, as file managers show names (track2 before track10, 曲9 before 曲10,
// track２ before track10: full-width digits count as digits).
//
// Written by hand on purpose: QCollator ignores its numeric mode under the C
// locale, and measured about twenty times slower than this over a million names.
#pragma once

#include <string>
#include <string_view>

namespace sorvanta {

// Negative, zero or positive. Zero only for identical texts, so sorting is
// stable across runs: names equal but for case, leading zeros or the width of
// their digits are ordered by their code units.
int naturalCompare(std::u16string_view a, std::u16string_view b);

// Appends a sort key for `name` as bytes: comparing two keys byte by byte
// (memcmp) gives the natural order of the names, up to names equal but for
// case, leading zeros or digit width, which naturalCompare then orders by
// their code units. A key is computed once per name, so sorting a million names compares
// plain bytes.
void appendNaturalKey(std::string& out, std::u16string_view name);

// The same key written at `out`, which has room for maxNaturalKeySize of the
// name's length; returns the end of the key.
char* writeNaturalKey(char* out, std::u16string_view name);
// The same key for a name of ASCII bytes alone (each below 0x80), written
// from the bytes without decoding them first.
char* writeAsciiNaturalKey(char* out, std::string_view ascii);
constexpr std::size_t maxNaturalKeySize(std::size_t units)
{
    return 3 * units; // three bytes a unit at most, a digit run included
}

inline bool naturalLess(std::u16string_view a, std::u16string_view b)
{
    return naturalCompare(a, b) < 0;
}

} // namespace sorvanta
