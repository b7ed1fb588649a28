// The cut by user-perceived characters: names a reader sees as so many
// characters lose exactly that many, and the cluster rule agrees with every
// row of Unicode's own test file where the system has it.
#include "core/grapheme_break.h"
#include "core/listing_rule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace sorvanta;

namespace {

// Runs one name through buildListing with numbering and full path off and the extension on, so the
// result is just the name after the cut.
std::u16string cutFile(std::u16string_view name, std::int16_t cut)
{
    const std::u16string_view files[] = {name};
    return buildListing(u"/d", ListingMode::Files, {}, files, {false, false, true, cut, u'/'});
}

// Appends one code point as UTF-16. Above 0xFFFF it takes off 0x10000 and splits the remaining 20
// bits: 0x1F600 leaves 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp >= 0x10000) {
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

} // namespace

TEST(GraphemeCut, ACharacterToTheReaderIsCutWhole)
{
    struct Row {
        const char* name;
        std::u16string file;
        std::int16_t cut;
        std::u16string shown;
    };
    // Regional indicators pair up from the left, so three of them make one flag and one leftover,
    // and a cut of 2 removes both. A cut longer than the name stops at its end.
    const Row rows[] = {
        {"e and a combining accent", u"e\u0301cole.mp3", 1, u"cole.mp3"},
        {"ka and a combining voiced mark", u"\u304B\u3099\u304D.mp3", 1, u"\u304D.mp3"},
        {"composed characters cut one each, as before", u"\u304C\u304D.mp3", 1, u"\u304D.mp3"},
        {"composed Japanese cut two", u"曲名です.mp3", 2, u"です.mp3"},
        {"a flag is two regional indicators", u"\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8x.mp3", 1,
         u"\U0001F1FA\U0001F1F8x.mp3"},
        {"an odd regional indicator stands alone", u"\U0001F1EF\U0001F1F5\U0001F1FAx.mp3", 2, u"x.mp3"},
        {"a family joined by ZWJ", u"\U0001F468\u200D\U0001F469\u200D\U0001F467x.mp3", 1, u"x.mp3"},
        {"an emoji with a skin tone", u"\U0001F44D\U0001F3FDx.mp3", 1, u"x.mp3"},
        {"Hangul jamo L V T make one syllable", u"\u1100\u1161\u11A8x.mp3", 1, u"x.mp3"},
        {"a Devanagari spacing mark stays with its letter", u"\u0915\u093Fx.mp3", 1, u"x.mp3"},
        {"a surrogate pair is never split", u"\U0001F600x.mp3", 1, u"x.mp3"},
        {"an unpaired surrogate is one character", u"\xD800x.mp3", 1, u"x.mp3"},
        {"a lone accent at the start is one character", u"\u0301ab.mp3", 1, u"ab.mp3"},
        {"a cut past the end empties the name", u"e\u0301.mp3", 9, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cutFile(row.file, row.cut), row.shown);
    }
}

// Each row of GraphemeBreakTest.txt: code points with ÷ (a boundary) or ×
// (none) between them.
TEST(GraphemeCut, AgreesWithUnicodesOwnTestRows)
{
    std::ifstream in("/usr/share/unicode/auxiliary/GraphemeBreakTest.txt");
    if (!in)
        GTEST_SKIP() << "no GraphemeBreakTest.txt here (Debian's unicode-data has it)";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // Drops the trailing comment. Without a #, find gives npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        if (line.empty())
            continue;
        std::istringstream tokens(line);
        std::string token;
        std::u16string text;
        std::vector<std::size_t> expected;
        while (tokens >> token) {
            // Matched by its UTF-8 bytes. A boundary is stored as the length of the text so far in
            // UTF-16 units; the one before the first character is skipped, because the loop below
            // collects only the ends of clusters.
            if (token == "\xC3\xB7") { // ÷
                if (!text.empty())
                    expected.push_back(text.size());
            } else if (token != "\xC3\x97") { // ×
                appendUtf16(text, static_cast<char32_t>(std::stoul(token, nullptr, 16)));
            }
        }
        std::vector<std::size_t> found;
        // The assignment both records the boundary and moves on to it, so the loop ends only if
        // each call returns an offset beyond i.
        for (std::size_t i = 0; i < text.size();)
            found.push_back(i = nextGraphemeBoundary(text, i));
        EXPECT_EQ(found, expected) << line;
        ++rows;
    }
    // Without this, a file that opens but holds no usable rows would pass with nothing compared.
    EXPECT_GT(rows, 500);
}
