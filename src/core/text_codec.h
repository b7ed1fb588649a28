// The platform's 8-bit text: the ANSI code page on Windows, UTF-8 on POSIX.
// The settings and listing files and the system's 8-bit calls use it.
#pragma once

#include <string>
#include <string_view>

namespace sorvanta {

class TextCodec {
public:
    virtual ~TextCodec() = default;
    virtual std::string encodeText(std::u16string_view text) const = 0;
    virtual std::u16string decodeText(std::string_view bytes) const = 0;
    // Whether encodeText keeps every character of `text`.
    virtual bool canEncode(std::u16string_view text) const = 0;
};

} // namespace sorvanta
