/*
 * Ends the pane's text with CR LF and encodes it, and turns one code point into UTF-16.
 */
#include "platform/export_bytes.h"

#include "platform/shift_jis_table.h"

namespace sorvanta {

std::variant<std::string, UnencodableText> exportBytes(std::u16string_view paneText,
                                                       const ExportChoice& choice, const TextCodec& codec)
{
    std::u16string text(paneText);
    // Added before encoding, so the line end is converted with the text.
    text += u"\r\n";
    return encodeExport(text, choice, codec,
                        choice.encoding == ExportEncoding::ShiftJis ? shiftJisTable() : ShiftJisTable());
}

std::u16string characterText(char32_t c)
{
    if (c <= 0xFFFF)
        return std::u16string(1, static_cast<char16_t>(c));
    // Each half carries ten bits: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
    const char32_t v = c - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

} // namespace sorvanta
