/*
 * Rewrites a finished listing for standard output, giving each line the end the shell asked for
 * before encoding it, and words the error for a character the encoding cannot hold.
 */
#include "cli/formatted_output.h"

#include "core/utf.h"
#include "platform/export_bytes.h"
#include "platform/shift_jis_table.h"

#include <cstdio>

namespace sorvanta {

std::variant<std::string, UnencodableText> formattedStandardOutput(std::u16string_view text, EntryEnd end,
                                                                   std::optional<ExportEncoding> encoding,
                                                                   const TextCodec& codec)
{
    // The NUL end needs its length of 1 spelled out: a view made from the literal alone would stop
    // at the first NUL and be empty.
    const std::u16string_view ending = end == EntryEnd::Nul ? std::u16string_view(u"\0", 1)
                                       : end == EntryEnd::CarriageReturnLineFeed ? u"\r\n"
                                                                                 : u"\n";
    std::u16string ended;
    ended.reserve(text.size() + 64);
    // An empty text stays empty, without even one end. Only CR LF is replaced, so a lone LF inside
    // a name is kept. With the NUL end, "a", CR LF, "b" becomes "a", NUL, "b", NUL.
    if (!text.empty()) {
        std::size_t from = 0;
        for (std::size_t at = text.find(u"\r\n"); at != std::u16string_view::npos;
             at = text.find(u"\r\n", from)) {
            ended += text.substr(from, at - from);
            ended += ending;
            from = at + 2;
        }
        ended += text.substr(from);
        ended += ending;
    }
    return encodeExport(ended, {encoding.value_or(ExportEncoding::Automatic), LineEnd::CrLf}, codec,
                        shiftJisTable());
}

std::string unencodableMessage(const UnencodableText& failure, ExportEncoding encoding)
{
    // Room for U+, up to eight hex digits and the closing NUL, 11 characters at most.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(failure.character));
    return "sorvanta: cannot write " + utf16ToUtf8(failure.line) + " in " +
           utf16ToUtf8(exportEncodingName(encoding)) + ": " + code + " " +
           utf16ToUtf8(characterText(failure.character)) + " is not in that encoding; nothing was written";
}

} // namespace sorvanta
