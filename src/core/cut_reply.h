// Reading the reply of the cut-count prompt.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorvanta {

// A whole number with an optional sign, or a decimal fraction rounded to the
// nearest whole number with a half going to the even neighbour (2.5 gives 2,
// 3.5 gives 4), in the user's number format: `decimalPoint` is the locale's.
// Accepted besides: blanks around the number, and the full-width digits and
// signs a Japanese input method types. Refused: empty text, digit grouping, an
// exponent, anything else, and values outside -32768 to 32767.
std::optional<std::int16_t> parseCutReply(std::u16string_view reply, char16_t decimalPoint);

} // namespace sorvanta
