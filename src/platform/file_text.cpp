/*
 * The encoder marks its UTF-8 fallback with three bytes, which the decoder tests for and strips
 * before converting.
 */
#include "platform/file_text.h"

#include "platform/utf.h"

namespace sorvanta {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

std::string encodeFileText(const Platform& platform, std::u16string_view text)
{
    if (platform.canEncode(text))
        return platform.encodeText(text);
    return std::string(kByteOrderMark) + utf16ToUtf8(text);
}

std::u16string decodeFileText(const Platform& platform, std::string_view bytes)
{
    // substr clamps its length, so empty or shorter input merely compares unequal.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return utf8ToUtf16(bytes.substr(kByteOrderMark.size()));
    return platform.decodeText(bytes);
}

} // namespace sorvanta
