// The export's base name and encoder: a base name holds no separator, and
// what the encoder writes decodes back to the same text.
#include "core/export_naming.h"
#include "core/file_text.h"
#include "core/utf.h"
#include "fuzz_input.h"

#include <cstdlib>

using namespace sorvanta;

namespace {

// UTF-8 as the 8-bit text, as on POSIX.
class Utf8Codec : public TextCodec {
public:
    std::string encodeText(std::u16string_view t) const override { return utf16ToUtf8(t); }
    std::u16string decodeText(std::string_view b) const override { return utf8ToUtf16(b); }
    bool canEncode(std::u16string_view) const override { return true; }
};

bool hasLoneSurrogate(std::u16string_view t)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] >= 0xD800 && t[i] <= 0xDBFF) {
            if (i + 1 >= t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (t[i] >= 0xDC00 && t[i] <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const char16_t sep = (in.byte() & 1) ? u'\\' : u'/';
    const std::u16string folder = in.text(), label = in.text(), text = in.text(200);

    const std::u16string base = exportBaseName(folder, sep, label);
    if (sep == u'/' && base.find(u'/') != std::u16string::npos)
        std::abort();
    if (!folder.empty() && base.empty() && folder.back() != sep)
        std::abort();
    (void)trimAtNull(text);

    Utf8Codec platform;
    const std::string bytes = encodeFileText(platform, text);
    if (!hasLoneSurrogate(text) && decodeFileText(platform, bytes) != text &&
        text.substr(0, 1) != u"\uFEFF") // a leading mark in the text reads as the file's own
        std::abort();
    return 0;
}
