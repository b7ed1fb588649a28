/*
 * Pins down both directions of the UTF-8/UTF-16 conversion: well-formed text survives the round
 * trip, and malformed input turns into U+FFFD instead of being dropped.
 */
#include "core/utf.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(Utf, RoundTripsValidText)
{
    const std::u16string text = u"日本語 ｱ 表 😀 a";
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
    EXPECT_TRUE(isValidUtf8(utf16ToUtf8(text)));
}

TEST(Utf, InvalidBytesBecomeReplacementCharacters)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // One U+FFFD stands for each rejected byte, so E6 97 gives two. "a\xFF" and "b" are separate
    // literals because a hex escape would swallow the b as another digit.
    const Row rows[] = {
        {"lone high byte",
         "a\xFF"
         "b",
         u"a\uFFFDb"},
        {"Latin-1 name", "caf\xE9", u"caf\uFFFD"},
        {"truncated sequence", "\xE6\x97", u"\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf8ToUtf16(row.bytes), row.text);
        EXPECT_FALSE(isValidUtf8(row.bytes));
    }
}

TEST(Utf, LoneSurrogateIsWrittenAsReplacement)
{
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
