/*
 * Checks the five-line settings text in both directions: a quoted folder, then four numbers, each
 * line ended by CR LF. formatSingle and parseSingle handle single numbers, encodeSettings builds
 * the text, and SettingsReader, unquoteFolderLine and decodeSettings take it apart. Reading is
 * more lenient than writing about line ends, quotes and a byte-order mark, but it stops at the
 * first number line that is missing or malformed. A folder holding CR or LF goes through an
 * escaped form, so it cannot upset the count of lines.
 */
#include "core/settings_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace sorvanta;

TEST(SettingsCodec, NumberFormat)
{
    struct Row {
        float value;
        const char* text;
    };
    // Seven significant digits are kept: 12345678 is written 1.234568E+07, which reads back as
    // 12345680. Negative zero loses its sign.
    const Row rows[] = {{0, "0"},       {-0.0f, "0"},    {1234.5f, "1234.5"},     {-345, "-345"},
                        {7380, "7380"}, {0.25f, "0.25"}, {1.0f / 3, "0.3333333"}, {12345678, "1.234568E+07"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formatSingle(row.value), row.text);
        // Seven digits read back to within a unit in the seventh place.
        const auto back = parseSingle(formatSingle(row.value));
        // ASSERT and not EXPECT, because the next check dereferences the optional.
        ASSERT_TRUE(back.has_value());
        // The tolerance grows with the value, about 12 for 12345678, and is 0 for zero, which must
        // come back exactly.
        EXPECT_NEAR(*back, row.value, std::abs(row.value) * 1e-6f);
    }
}

TEST(SettingsCodec, ParsesNumbersAndRefusesTheRest)
{
    EXPECT_EQ(parseSingle("1234.5"), 1234.5f);
    EXPECT_EQ(parseSingle("-15"), -15.0f);
    EXPECT_EQ(parseSingle("+15"), 15.0f);
    EXPECT_EQ(parseSingle(".5"), 0.5f);
    // The whole text has to be a number. The C library's strtof would skip the blank in " 12",
    // stop quietly inside "12px" and accept "nan", "inf" and "0x10".
    for (const char* bad : {"", "abc", "12px", " 12", "1.2.3", "-", "nan", "inf", "1e", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseSingle(bad).has_value());
    }
}

TEST(SettingsCodec, WritesFiveLinesEachEndingCrLf)
{
    EXPECT_EQ(encodeSettings("/", {1, 2, 3.5f, -4}), "\"/\"\r\n1\r\n2\r\n3.5\r\n-4\r\n");
    EXPECT_EQ(encodeSettings("/home/u/音楽", {0, 0, 0, 0}), "\"/home/u/音楽\"\r\n0\r\n0\r\n0\r\n0\r\n");
}

// Only a path holding CR or LF is written escaped; every other path, a "%"
// in it included, stands in line 1 as it is.
TEST(SettingsCodec, AFolderWithLineBreaksSurvivesTheFile)
{
    struct Row {
        std::string folder;
        std::string line1;
    };
    // A NUL right after the opening quote marks the escaped form; a path cannot contain one. In
    // that form "%" itself becomes %25, so a folder's own "%0D" is written %250D and is not taken
    // for a CR on reading. The explicit lengths are needed because a plain literal would end at
    // the NUL.
    const Row rows[] = {
        {"/a/cr\rname", std::string("\"\0/a/cr%0Dname\"", 15)},
        {"/a/lf\nname", std::string("\"\0/a/lf%0Aname\"", 15)},
        {"/a/100%0D\r\n", std::string("\"\0/a/100%250D%0D%0A\"", 20)},
        {"/a/100%0D", "\"/a/100%0D\""},
        {"/a/\xff\"q\"", "\"/a/\xff\"q\"\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line1);
        const std::string file = encodeSettings(row.folder, {1, 2, 3, 4});
        EXPECT_EQ(file, row.line1 + "\r\n1\r\n2\r\n3\r\n4\r\n");
        SettingsReader reader(file);
        EXPECT_EQ(unquoteFolderLine(*reader.nextLine()), row.folder);
        // The numbers follow straight after the folder, so its line breaks have added no lines.
        for (const char* value : {"1", "2", "3", "4"})
            EXPECT_EQ(reader.nextLine(), value);
    }
    // An escape this writer never makes is no folder.
    EXPECT_EQ(unquoteFolderLine(std::string("\"\0/a%41\"", 8)), std::nullopt);
}

// What start-up takes from a file, by the function start-up calls.
TEST(SettingsCodec, DecodedOverATableOfFiles)
{
    using P = SavedPlacement;
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<std::string> folder;
        P placement;
        // Counted from 1, with 0 when no line was bad.
        int firstBadLine;
        bool byteOrderMark = false;
    };
    const Row rows[] = {
        {"complete", "\"/home/u\"\r\n10\r\n20\r\n300\r\n400\r\n", "/home/u", P{10, 20, 300, 400}, 0},
        {"no final line end", "\"/a\"\r\n1\r\n2\r\n3\r\n4", "/a", P{1, 2, 3, 4}, 0},
        {"fewer than five lines", "\"/a\"\r\n1\r\n2\r\n", "/a", P{1, 2, {}, {}}, 4},
        {"empty", "", std::nullopt, P{}, 1},
        {"one line", "\"/a\"\r\n", "/a", P{}, 2},
        {"a line that is not a number", "\"/a\"\r\n5\r\nleft\r\n3\r\n4\r\n", "/a", P{5, {}, {}, {}}, 3},
        {"zero and negative values keep the window's own", "\"/a\"\r\n0\r\n-30\r\n3\r\n4\r\n", "/a",
         P{{}, {}, 3, 4}, 0},
        {"a fraction", "\"/a\"\r\n1234.5\r\n2\r\n3\r\n4\r\n", "/a", P{1234.5f, 2, 3, 4}, 0},
        {"no quotes lose first and last character", "/home/u\r\n1\r\n2\r\n3\r\n4\r\n", "home/", P{1, 2, 3, 4},
         0},
        {"a lone LF does not end a line", "\"/a\"\n1\r\n2\r\n3\r\n4\r\n5\r\n", "/a\"\n", P{2, 3, 4, 5}, 0},
        {"a lone CR ends a line", "\"/a\"\r1\r2\r3\r4\r", "/a", P{1, 2, 3, 4}, 0},
        {"a byte-order mark is passed over", "\xEF\xBB\xBF\"/a\"\r\n1\r\n2\r\n3\r\n4\r\n", "/a",
         P{1, 2, 3, 4}, 0, true},
        {"lines after the fifth are never read", "\"/a\"\r\n1\r\n2\r\n3\r\n4\r\ngarbage\r\n\xFF", "/a",
         P{1, 2, 3, 4}, 0},
        // Line 1 is there, so the placement is still read: a folder named
        // at start takes line 1's place.
        {"line 1 shorter than two characters", "x\r\n1\r\n2\r\n3\r\n4\r\n", std::nullopt, P{1, 2, 3, 4}, 0},
        {"quotes around a Japanese path", "\"/音楽\"\r\n1\r\n2\r\n3\r\n4\r\n", "/音楽", P{1, 2, 3, 4}, 0},
        {"an unquoted Japanese path loses whole characters", "音/楽\r\n1\r\n2\r\n3\r\n4\r\n", "/",
         P{1, 2, 3, 4}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DecodedSettings d = decodeSettings(row.bytes);
        EXPECT_EQ(d.folder, row.folder);
        EXPECT_EQ(d.placement.top, row.placement.top);
        EXPECT_EQ(d.placement.left, row.placement.left);
        EXPECT_EQ(d.placement.height, row.placement.height);
        EXPECT_EQ(d.placement.width, row.placement.width);
        EXPECT_EQ(d.firstBadLine, row.firstBadLine);
        EXPECT_EQ(d.byteOrderMark, row.byteOrderMark);
    }
}
