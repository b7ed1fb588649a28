/*
 * Turns CR LF text into export bytes in two steps: the line ends are settled while the text is
 * still UTF-16, then the chosen encoding produces the bytes. Shift_JIS is the one path that
 * reports an UnencodableText, and it stops at the first character without a code. The name tables
 * serve both directions, so settings are written and read with the same spellings.
 */
#include "core/export_encoding.h"

#include "core/file_text.h"
#include "core/utf.h"
#include "core/value_names.h"

namespace sorvanta {

namespace {

// Changing a spelling here makes a settings file that holds the old one fall back to the automatic
// encoding.
constexpr ValueName<ExportEncoding> kEncodingNames[] = {{u"auto", ExportEncoding::Automatic},
                                                        {u"utf-8", ExportEncoding::Utf8},
                                                        {u"utf-8-bom", ExportEncoding::Utf8WithMark},
                                                        {u"shift_jis", ExportEncoding::ShiftJis},
                                                        {u"utf-16le", ExportEncoding::Utf16LeWithMark}};

constexpr ValueName<LineEnd> kLineEndNames[] = {{u"crlf", LineEnd::CrLf}, {u"lf", LineEnd::Lf}};

std::u16string withLineEnds(std::u16string_view text, LineEnd end)
{
    if (end == LineEnd::CrLf)
        return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows, so a lone CR stays in the text.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

UnencodableText unencodableAt(std::u16string_view text, std::size_t at)
{
    std::size_t start = text.rfind(u'\n', at);
    start = start == std::u16string_view::npos ? 0 : start + 1;
    std::size_t end = text.find_first_of(u"\r\n", at);
    if (end == std::u16string_view::npos)
        end = text.size();
    char32_t c = text[at];
    // Rejoins a surrogate pair so that the report names the whole character: D83D DE00 gives
    // 1F600. An unpaired half is reported as it stands.
    if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1]))
        c = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    return {std::u16string(text.substr(start, end - start)), c};
}

std::variant<std::string, UnencodableText> toShiftJis(std::u16string_view text, ShiftJisTable table)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A unit beyond the table's end counts as having no code, so an empty table refuses the
        // text instead of being read out of bounds.
        const std::uint16_t code = table.size() > text[i] ? table[text[i]] : kNoShiftJisCode;
        if (code == kNoShiftJisCode)
            return unencodableAt(text, i);
        // Two-byte codes go out high byte first: 0x82A0 becomes 82 A0.
        if (code > 0xFF)
            out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    }
    return out;
}

} // namespace

std::optional<ExportEncoding> exportEncodingNamed(std::u16string_view name)
{
    return valueNamed<ExportEncoding>(kEncodingNames, name);
}

std::u16string_view exportEncodingName(ExportEncoding encoding)
{
    return nameOfValue<ExportEncoding>(kEncodingNames, encoding);
}

std::optional<LineEnd> lineEndNamed(std::u16string_view name)
{
    return valueNamed<LineEnd>(kLineEndNames, name);
}

std::u16string_view lineEndName(LineEnd end)
{
    return nameOfValue<LineEnd>(kLineEndNames, end);
}

std::variant<std::string, UnencodableText> encodeExport(std::u16string_view text, const ExportChoice& choice,
                                                        const TextCodec& codec, ShiftJisTable shiftJis)
{
    // Done before encoding, because a CR is one unit here but two bytes in UTF-16LE.
    const std::u16string ended = withLineEnds(text, choice.lineEnd);
    switch (choice.encoding) {
    case ExportEncoding::Automatic:
        return encodeFileText(codec, ended);
    case ExportEncoding::Utf8:
        return utf16ToUtf8(ended);
    case ExportEncoding::Utf8WithMark:
        return std::string(kByteOrderMark) + utf16ToUtf8(ended);
    case ExportEncoding::ShiftJis:
        return toShiftJis(ended, shiftJis);
    case ExportEncoding::Utf16LeWithMark: {
        std::string out("\xFF\xFE");
        out.reserve(2 + ended.size() * 2);
        for (char16_t c : ended) {
            // Low byte first, as the mark announces: U+3042 becomes 42 30.
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>(c >> 8));
        }
        return out;
    }
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return std::string();
}

} // namespace sorvanta
