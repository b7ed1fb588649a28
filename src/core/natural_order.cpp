#include "core/natural_order.h"

#include "core/case_fold.h"

#include <algorithm>

namespace sorvanta {

namespace {

// Full-width digits (Japanese names write track２ as often as track2) count
// with their values: a run may mix both widths, and names equal but for the
// width of their digits are told apart by their code units, as for case.
bool isDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

// The digit as its ASCII character.
char16_t asciiDigit(char16_t c)
{
    return c <= u'9' ? c : static_cast<char16_t>(c - u'０' + u'0');
}

bool isZero(char16_t c)
{
    return c == u'0' || c == u'０';
}

// What a unit compares as outside a digit run: a digit stands for the whole
// run, inside the ASCII digits' band, which no folded letter falls into.
char16_t orderUnit(std::u16string_view text, std::size_t i)
{
    return isDigit(text[i]) ? asciiDigit(text[i]) : foldedUnit(text, i);
}

} // namespace

int naturalCompare(std::u16string_view a, std::u16string_view b)
{
    // Names of one folder often share a long prefix (track00123...): skip
    // what is identical, backing up to the start of a digit run so that the
    // run is still compared by value.
    std::size_t same = 0;
    const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
    while (same < shorter && a[same] == b[same])
        ++same;
    while (same > 0 && isDigit(a[same - 1]))
        --same;

    std::size_t i = same, j = same;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare the digit runs by value: skip leading zeros, then the
            // longer run is larger, then the first differing digit decides.
            std::size_t si = i, sj = j;
            while (si < a.size() && isZero(a[si]))
                ++si;
            while (sj < b.size() && isZero(b[sj]))
                ++sj;
            std::size_t ei = si, ej = sj;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (std::size_t k = 0; k < ei - si; ++k) {
                const char16_t da = asciiDigit(a[si + k]), db = asciiDigit(b[sj + k]);
                if (da != db)
                    return da < db ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        const char16_t ca = orderUnit(a, i), cb = orderUnit(b, j);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal but for case, leading zeros or digit width: fall back to the code
    // units.
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

namespace {

// One 16-bit value in one to three bytes, as UTF-8 lays out code points: the
// byte order of two encodings is the order of the values, and a lead byte
// tells how many bytes follow, so ASCII names give keys of one byte a unit.
char* putValue(char* out, char16_t v)
{
    if (v < 0x80) {
        *out++ = static_cast<char>(v);
    } else if (v < 0x800) {
        *out++ = static_cast<char>(0xC0 | (v >> 6));
        *out++ = static_cast<char>(0x80 | (v & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (v >> 12));
        *out++ = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (v & 0x3F));
    }
    return out;
}

// The unit at `i`, of UTF-16 text or of ASCII bytes (each byte the unit of
// the same value, never a surrogate).
char16_t unitAt(std::u16string_view name, std::size_t i)
{
    return name[i];
}
char16_t unitAt(std::string_view ascii, std::size_t i)
{
    return static_cast<unsigned char>(ascii[i]);
}
char16_t foldedAt(std::u16string_view name, std::size_t i)
{
    return foldedUnit(name, i);
}
char16_t foldedAt(std::string_view ascii, std::size_t i)
{
    return foldCase(unitAt(ascii, i));
}

template <typename Text> char* writeKey(char* out, Text name)
{
    for (std::size_t i = 0; i < name.size();) {
        if (!isDigit(unitAt(name, i))) {
            out = putValue(out, foldedAt(name, i++));
            continue;
        }
        // A digit run: a marker inside the digits' band (so the run still
        // sorts as a digit against any other character), the count of its
        // significant digits, then those digits.
        std::size_t start = i;
        while (start < name.size() && isZero(unitAt(name, start)))
            ++start;
        std::size_t end = start;
        while (end < name.size() && isDigit(unitAt(name, end)))
            ++end;
        *out++ = '0';
        out = putValue(out, static_cast<char16_t>(std::min<std::size_t>(end - start, 0xFFFF)));
        for (std::size_t k = start; k < end; ++k)
            *out++ = static_cast<char>(asciiDigit(unitAt(name, k)));
        i = end;
    }
    return out;
}

} // namespace

char* writeNaturalKey(char* out, std::u16string_view name)
{
    return writeKey(out, name);
}

char* writeAsciiNaturalKey(char* out, std::string_view ascii)
{
    return writeKey(out, ascii);
}

void appendNaturalKey(std::string& out, std::u16string_view name)
{
    const std::size_t at = out.size();
    out.resize(at + maxNaturalKeySize(name.size()));
    char* end = writeNaturalKey(out.data() + at, name);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace sorvanta
