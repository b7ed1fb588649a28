/*
 * Parses the reply in one left-to-right pass over a single index: blanks come off first, then the
 * sign, the whole digits and the fraction are consumed in turn. Whatever a step does not recognise
 * stops the index short of the end, and that refuses the whole text. Rounding looks at digits, not
 * floating point, and the sign is applied last.
 */
#include "core/cut_reply.h"

namespace sorvanta {

namespace {

int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'\uFF10' && c <= u'\uFF19')
        return c - u'\uFF10';
    return -1;
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

} // namespace

std::optional<std::int16_t> parseCutReply(std::u16string_view reply, char16_t decimalPoint)
{
    while (!reply.empty() && isBlank(reply.front()))
        reply.remove_prefix(1);
    while (!reply.empty() && isBlank(reply.back()))
        reply.remove_suffix(1);

    std::size_t i = 0;
    bool negative = false;
    if (i < reply.size()) {
        const char16_t c = reply[i];
        if (c == u'-' || c == u'\uFF0D' || c == u'\u2212') {
            negative = true;
            ++i;
        } else if (c == u'+' || c == u'\uFF0B') {
            ++i;
        }
    }

    // The whole part, saturated well past the range so that long replies
    // cannot overflow.
    long long whole = 0;
    bool anyDigit = false;
    for (; i < reply.size() && digitValue(reply[i]) >= 0; ++i) {
        whole = whole * 10 + digitValue(reply[i]);
        if (whole > 100000)
            whole = 100000;
        anyDigit = true;
    }

    // The fraction decides the rounding exactly, digit by digit: above, below
    // or at a half.
    int firstFraction = -1;
    bool restNonZero = false;
    if (i < reply.size() && (reply[i] == decimalPoint || reply[i] == u'\uFF0E')) {
        ++i;
        for (; i < reply.size() && digitValue(reply[i]) >= 0; ++i) {
            if (firstFraction < 0)
                firstFraction = digitValue(reply[i]);
            else if (digitValue(reply[i]) != 0)
                restNonZero = true;
            anyDigit = true;
        }
    }
    // A lone sign or decimal point has no digit and is refused, while a number may begin or end
    // with the point.
    if (!anyDigit || i != reply.size())
        return std::nullopt;

    // Rounds the magnitude: 2.51 sets restNonZero and gives 3, and -2.5 gives -2.
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1)))
        ++whole;
    const long long value = negative ? -whole : whole;
    // Checked after rounding, so 32767.5 becomes 32768 and is refused, while -32768.5 stays at
    // -32768.
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace sorvanta
