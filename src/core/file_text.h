// The one encoding rule of the settings and listing files: the platform's
// 8-bit text byte for byte when it holds every character, else UTF-8 behind a
// byte-order mark at the start of the file, rather than characters lost to
// "?". On POSIX the 8-bit text is UTF-8 and holds everything, so no mark is
// ever written there.
#pragma once

#include "core/text_codec.h"

#include <string>
#include <string_view>

namespace sorvanta {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct EightBitText {
    std::string bytes;
    bool utf8WithMark = false; // the file must begin with kByteOrderMark
};

EightBitText toEightBitText(const TextCodec& codec, std::u16string_view text);
// The reverse, for a file that began with the mark or not.
std::u16string fromEightBitText(const TextCodec& codec, std::string_view bytes, bool utf8WithMark);

// A whole listing file: the mark where needed, then the text.
std::string encodeFileText(const TextCodec& codec, std::u16string_view text);
std::u16string decodeFileText(const TextCodec& codec, std::string_view bytes);

} // namespace sorvanta
