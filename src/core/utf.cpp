/*
 * Converts text between UTF-8 and UTF-16, putting U+FFFD for malformed input instead of failing.
 * decodeOne alone decides what valid UTF-8 is, so the conversion to UTF-16 and the two validity
 * checks agree on where a sequence ends. appendUtf8AsUtf16 makes room, lets writeUtf8AsUtf16 fill
 * it and trims the rest. utf16ToUtf8 goes the other way with a loop of its own, joining surrogate
 * pairs before it encodes.
 */
#include "core/utf.h"

namespace sorvanta {

namespace {

// Length and value of the UTF-8 sequence at `i`, or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& cp)
{
    // `i` must lie inside `s`. When 0 is returned, `cp` may be unset or half built, so callers
    // look at the length first.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        // The smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
        // refused at the end.
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and the loop below may not read past
    // it.
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // E2 82 AC: 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

char16_t* writeUtf8AsUtf16(char16_t* at, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) { // the common case first: plain ASCII names
            *at++ = b0;
            ++i;
            continue;
        }
        char32_t cp;
        const std::size_t len = decodeOne(bytes, i, cp);
        if (len == 0) {
            *at++ = u'\uFFFD';
            // Moves on by one byte only, so what follows a broken lead byte is still read: E2 41
            // gives U+FFFD and "A".
            ++i;
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits DE00.
            cp -= 0x10000;
            *at++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *at++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            i += len;
        } else {
            *at++ = static_cast<char16_t>(cp);
            i += len;
        }
    }
    return at;
}

void appendUtf8AsUtf16(std::u16string& out, std::string_view bytes)
{
    // Never more units than bytes: room for all first, then written in place.
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    char16_t* const end = writeUtf8AsUtf16(out.data() + start, bytes);
    // `end` points into the same buffer, as nothing resizes the string between the two calls.
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::u16string utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    appendUtf8AsUtf16(out, bytes);
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // A starting size, exact for ASCII; other text can take up to three bytes a unit and the
    // string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00: 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of `i` passes the low
            // half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t validUtf8SequenceAt(std::string_view bytes, std::size_t i)
{
    char32_t cp;
    return decodeOne(bytes, i, cp);
}

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = decodeOne(bytes, i, cp);
        // A valid sequence is at least one byte long, so the loop always advances; empty text
        // counts as valid.
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

} // namespace sorvanta
