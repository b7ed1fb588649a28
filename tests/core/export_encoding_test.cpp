/*
 * Pins the exact bytes encodeExport gives for each encoding and line end, and what it reports when
 * Shift_JIS cannot hold the text. Two small codecs play the platform's 8-bit encoding and a sparse
 * table plays code page 932, so the results do not depend on the machine. The result is a variant:
 * a byte string on success, an UnencodableText otherwise.
 */
#include "../support/hex_bytes.h"
#include "core/export_encoding.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// The platform's 8-bit text as POSIX has it, and one that holds ASCII alone
// (a Windows code page that lacks the name's characters).
class Utf8Codec : public TextCodec {
public:
    std::string encodeText(std::u16string_view text) const override { return utf16ToUtf8(text); }
    std::u16string decodeText(std::string_view bytes) const override { return utf8ToUtf16(bytes); }
    bool canEncode(std::u16string_view) const override { return true; }
};

// The inherited UTF-8 conversion already gives the right bytes for ASCII. Only canEncode differs,
// and its answer steers the Automatic choice.
class AsciiCodec : public Utf8Codec {
public:
    bool canEncode(std::u16string_view text) const override
    {
        for (char16_t c : text) {
            if (c > 0x7F)
                return false;
        }
        return true;
    }
};

// A few rows of code page 932, enough to show the rule.
std::vector<std::uint16_t> smallShiftJisTable()
{
    // Indexed by UTF-16 code unit. Slots start as kNoShiftJisCode, so a character without an entry
    // below counts as unencodable.
    std::vector<std::uint16_t> table(0x10000, kNoShiftJisCode);
    // ASCII codes come out as one byte, while a code such as 0x8740 comes out as two, high byte
    // first: 87 40.
    for (char16_t c = 0; c < 0x80; ++c)
        table[c] = c;
    table[0x2460] = 0x8740; // ①
    table[0x9AD9] = 0xFBFC; // 髙
    table[0xFF5E] = 0x8160; // ～
    table[0x66F2] = 0x8BC8; // 曲
    return table;
}

} // namespace

TEST(ExportEncoding, EachEncodingsBytes)
{
    const std::vector<std::uint16_t> table = smallShiftJisTable();
    const Utf8Codec utf8;
    const AsciiCodec ascii;
    struct Row {
        const char* name;
        std::u16string_view text;
        ExportChoice choice;
        const TextCodec* codec;
        std::string expected;
    };
    // An empty choice means Automatic with CRLF: the codec's own bytes if canEncode agrees,
    // otherwise UTF-8 behind the mark EF BB BF. In UTF-16LE the emoji is the pair D83D DE00,
    // written low byte first as 3D D8 00 DE.
    const Row rows[] = {
        {"automatic where the code page holds it", u"a\r\nb\r\n", {}, &ascii, "61 0D 0A 62 0D 0A"},
        {"automatic falls back to UTF-8 with a mark", u"曲\r\n", {}, &ascii, "EF BB BF E6 9B B2 0D 0A"},
        {"automatic on POSIX", u"曲\r\n", {}, &utf8, "E6 9B B2 0D 0A"},
        {"automatic with LF", u"a\r\nb\r\n", {ExportEncoding::Automatic, LineEnd::Lf}, &ascii, "61 0A 62 0A"},
        {"UTF-8", u"①\r\n", {ExportEncoding::Utf8, LineEnd::CrLf}, &ascii, "E2 91 A0 0D 0A"},
        {"UTF-8 with a mark",
         u"a\r\n",
         {ExportEncoding::Utf8WithMark, LineEnd::CrLf},
         &utf8,
         "EF BB BF 61 0D 0A"},
        {"UTF-16LE with a mark",
         u"a😀\r\n",
         {ExportEncoding::Utf16LeWithMark, LineEnd::CrLf},
         &utf8,
         "FF FE 61 00 3D D8 00 DE 0D 00 0A 00"},
        {"UTF-16LE with LF",
         u"①\r\n",
         {ExportEncoding::Utf16LeWithMark, LineEnd::Lf},
         &utf8,
         "FF FE 60 24 0A 00"},
        {"Shift_JIS",
         u"①髙～曲a\r\n",
         {ExportEncoding::ShiftJis, LineEnd::CrLf},
         &utf8,
         "87 40 FB FC 81 60 8B C8 61 0D 0A"},
        {"a lone CR stays", u"a\rb\r\n", {ExportEncoding::Utf8, LineEnd::Lf}, &utf8, "61 0D 62 0A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = encodeExport(row.text, row.choice, *row.codec, table);
        // Must stop the test here, since std::get below would throw on the other alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(hex(std::get<std::string>(result)), row.expected);
    }
}

TEST(ExportEncoding, ShiftJisNamesTheLineItCannotHold)
{
    const std::vector<std::uint16_t> table = smallShiftJisTable();
    const Utf8Codec codec;
    struct Row {
        const char* name;
        std::u16string_view text;
        std::u16string_view line;
        char32_t character;
    };
    // The reported line comes without its line end. The wave dash U+301C is not swapped for the
    // similar U+FF5E that the table holds, and the emoji is reported as one code point, not as
    // half a surrogate pair.
    const Row rows[] = {
        {"wave dash", u"01 ～.mp3\r\n02 〜.mp3\r\n03 a.mp3\r\n", u"02 〜.mp3", 0x301C},
        {"yen sign is not a backslash", u"¥.mp3\r\n", u"¥.mp3", 0xA5},
        {"an emoji is one character", u"a\r\nx😀y\r\n", u"x😀y", 0x1F600},
        {"the last line without an end", u"a\r\n〜", u"〜", 0x301C},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The report must not depend on the line end chosen for the output.
        for (LineEnd end : {LineEnd::CrLf, LineEnd::Lf}) {
            const auto result = encodeExport(row.text, {ExportEncoding::ShiftJis, end}, codec, table);
            ASSERT_TRUE(std::holds_alternative<UnencodableText>(result));
            EXPECT_EQ(std::get<UnencodableText>(result).line, row.line);
            EXPECT_EQ(std::get<UnencodableText>(result).character, row.character);
        }
    }
}

TEST(ExportEncoding, NamesRoundTrip)
{
    for (ExportEncoding e : {ExportEncoding::Automatic, ExportEncoding::Utf8, ExportEncoding::Utf8WithMark,
                             ExportEncoding::ShiftJis, ExportEncoding::Utf16LeWithMark})
        EXPECT_EQ(exportEncodingNamed(exportEncodingName(e)), e);
    EXPECT_EQ(exportEncodingNamed(u"utf-8"), ExportEncoding::Utf8);
    EXPECT_EQ(exportEncodingNamed(u"sjis"), std::nullopt);
    EXPECT_EQ(lineEndNamed(u"lf"), LineEnd::Lf);
    EXPECT_EQ(lineEndNamed(u"cr"), std::nullopt);
}
