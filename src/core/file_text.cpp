/*
 * Picks the encoding when writing, and lets the mark alone decide it when reading. toEightBitText
 * returns the choice as a flag beside the bytes, so the mark still has to be put in front;
 * encodeFileText does that for a whole file.
 */
#include "core/file_text.h"

#include "core/utf.h"

namespace sorvanta {

EightBitText toEightBitText(const TextCodec& codec, std::u16string_view text)
{
    if (codec.canEncode(text))
        return {codec.encodeText(text), false};
    return {utf16ToUtf8(text), true};
}

std::u16string fromEightBitText(const TextCodec& codec, std::string_view bytes, bool utf8WithMark)
{
    return utf8WithMark ? utf8ToUtf16(bytes) : codec.decodeText(bytes);
}

std::string encodeFileText(const TextCodec& codec, std::u16string_view text)
{
    EightBitText encoded = toEightBitText(codec, text);
    return encoded.utf8WithMark ? std::string(kByteOrderMark) + encoded.bytes : std::move(encoded.bytes);
}

std::u16string decodeFileText(const TextCodec& codec, std::string_view bytes)
{
    // Input shorter than the mark, even empty, just compares unequal, since substr stops at the
    // end.
    const bool mark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    return fromEightBitText(codec, mark ? bytes.substr(kByteOrderMark.size()) : bytes, mark);
}

} // namespace sorvanta
