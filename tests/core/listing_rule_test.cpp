/*
 * Pins down the text that buildListing makes from a folder, a mode, two lists of names and a set
 * of options, and the folder form that recordedFolder returns. The formatting rules stand as rows
 * of one table, which a single loop feeds to buildListing and compares as whole texts. Two further
 * tests check the padding of the line numbers and the count of line breaks.
 */
#include "core/listing_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sorvanta;

namespace {

// The result is plain ASCII for failure messages, not UTF-8: a unit from 0x80 up is written as its
// decimal value, so 0xFFFD becomes <U+65533>. No row spells such a tag in ASCII, so equal results
// still mean equal texts.
std::string utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
            out += "<U+" + std::to_string(c) + ">";
    }
    return out;
}

// The names differ in one letter, which is b for i = 1 and a for i = 26, and then they repeat, so
// a count of 100 holds duplicates.
std::vector<std::u16string> names(const char16_t* stem, int count, const char16_t* ext = u".mp3")
{
    std::vector<std::u16string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(std::u16string(stem) + std::u16string(1, u'a' + (i % 26)) + ext);
    return out;
}

struct Case {
    const char* name;
    std::u16string folder;
    ListingMode mode;
    // Sub-folders come as full paths while files are bare names. A row may fill the list its mode
    // does not use, to show that it is left out.
    std::vector<std::u16string> subFolders;
    std::vector<std::u16string> files;
    ListingOptions options;
    std::u16string expected;
};

ListingOptions opts(bool numbered, bool fullPath, bool withExt, std::int16_t cut, char16_t sep = u'\\')
{
    return {numbered, fullPath, withExt, cut, sep};
}

const std::vector<Case>& cases()
{
    // The cut takes characters from the front of the name after any extension is dropped: ab.mp3
    // with a cut of 2 gives .mp3, or nothing without the extension. A name cut to nothing keeps
    // its line and number. Breaks stand between lines only, so .profile without its extension, as
    // the last name, leaves the text ending in a break.
    static const std::vector<Case> table = {
        {"worked example, numbered full path",
         u"C:\\Music",
         ListingMode::Files,
         {},
         {u"a.mp3", u"b.mp3"},
         opts(true, true, true, 0),
         u"1 C:\\Music\\a.mp3\r\n2 C:\\Music\\b.mp3"},
        {"prefix at a drive root keeps its one separator",
         u"C:\\",
         ListingMode::Files,
         {},
         {u"a.mp3"},
         opts(false, true, true, 0),
         u"C:\\a.mp3"},
        {"prefix at the POSIX root",
         u"/",
         ListingMode::Files,
         {},
         {u"a.mp3"},
         opts(false, true, true, 0, u'/'),
         u"/a.mp3"},
        {"prefix in a POSIX folder",
         u"/home/u/Music",
         ListingMode::Files,
         {},
         {u"a.mp3"},
         opts(false, true, true, 0, u'/'),
         u"/home/u/Music/a.mp3"},
        {"full path dropped while a cut applies",
         u"C:\\Music",
         ListingMode::Files,
         {},
         {u"ab.mp3"},
         opts(false, true, true, 2),
         u".mp3"},
        {"cut 1 without extension leaves number and blank",
         u"C:\\Music",
         ListingMode::Files,
         {},
         {u"a.mp3"},
         opts(true, true, false, 1),
         u"1 "},
        {"sub-folder shows its last component",
         u"C:\\Music",
         ListingMode::SubFolders,
         {u"C:\\Music\\Jazz", u"C:\\Music\\Rock"},
         {u"x.mp3"},
         opts(false, false, true, 0),
         u"Jazz\r\nRock"},
        {"sub-folder cut 2",
         u"C:\\Music",
         ListingMode::SubFolders,
         {u"C:\\Music\\Jazz"},
         {},
         opts(false, false, true, 2),
         u"zz"},
        {"sub-folder cut 4 gives an empty name, line kept",
         u"C:\\Music",
         ListingMode::SubFolders,
         {u"C:\\Music\\Jazz", u"C:\\Music\\Pop"},
         {},
         opts(true, false, true, 4),
         u"1 \r\n2 "},
        {"sub-folder prefix plus name is the full path",
         u"C:\\Music",
         ListingMode::SubFolders,
         {u"C:\\Music\\Jazz"},
         {},
         opts(false, true, true, 0),
         u"C:\\Music\\Jazz"},
        {"unnumbered empty names still give their lines",
         u"C:\\Music",
         ListingMode::SubFolders,
         {u"C:\\Music\\Jazz", u"C:\\Music\\Pop"},
         {},
         opts(false, false, true, 5),
         u"\r\n"},
        {"without extension: last dot only, README, .profile",
         u"/d",
         ListingMode::Files,
         {},
         {u"song.live.mp3", u"README", u".profile"},
         opts(false, false, false, 0, u'/'),
         u"song.live\r\nREADME\r\n"},
        {"with extension, cut 3",
         u"/d",
         ListingMode::Files,
         {},
         {u"ab.mp3"},
         opts(false, false, true, 3, u'/'),
         u"mp3"},
        {"without extension, cut beyond the name",
         u"/d",
         ListingMode::Files,
         {},
         {u"ab.mp3"},
         opts(false, false, false, 2, u'/'),
         u""},
        {"neither mode lists nothing",
         u"/d",
         ListingMode::Neither,
         {u"/d/x"},
         {u"a.mp3"},
         opts(true, true, true, 0, u'/'),
         u""},
        {"no entries give the empty text",
         u"/d",
         ListingMode::Files,
         {},
         {},
         opts(true, true, true, 0, u'/'),
         u""},
        {"Japanese names count one character each",
         u"/d",
         ListingMode::Files,
         {},
         {u"曲名.mp3"},
         opts(false, false, true, 1, u'/'),
         u"名.mp3"},
        {"a cut never splits a surrogate pair",
         u"/d",
         ListingMode::Files,
         {},
         {u"😀x.mp3"},
         opts(false, false, true, 1, u'/'),
         u"x.mp3"},
        {"a negative cut cuts nothing",
         u"/d",
         ListingMode::Files,
         {},
         {u"ab.mp3"},
         opts(false, false, true, -2, u'/'),
         u"ab.mp3"},
        {"the largest cut empties every name",
         u"/d",
         ListingMode::Files,
         {},
         {u"ab.mp3"},
         opts(true, false, true, 32767, u'/'),
         u"1 "},
        {"CR and LF inside a name stay on one line",
         u"/d",
         ListingMode::Files,
         {},
         {u"a\rb\nc.mp3"},
         opts(false, false, true, 0, u'/'),
         u"a\uFFFDb\uFFFDc.mp3"},
        {"CR LF inside the folder path stays on one line",
         u"/d\r\ne",
         ListingMode::Files,
         {},
         {u"a.mp3"},
         opts(false, true, true, 0, u'/'),
         u"/d\uFFFD\uFFFDe/a.mp3"},
    };
    return table;
}

} // namespace

TEST(ListingRule, TableOfCases)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string_view> subs(c.subFolders.begin(), c.subFolders.end());
        std::vector<std::u16string_view> files(c.files.begin(), c.files.end());
        const std::u16string text = buildListing(c.folder, c.mode, subs, files, c.options);
        EXPECT_EQ(utf8(text), utf8(c.expected));
    }
}

// The width is the digit count of the highest number: 9 names need one digit, 10 names turn 1 into
// 01, and 100 names turn it into 001.
TEST(ListingRule, NumberWidthFollowsTheCount)
{
    struct Row {
        int count;
        std::u16string first, last;
    };
    for (const Row& row : {Row{9, u"1 ", u"9 "}, Row{10, u"01 ", u"10 "}, Row{100, u"001 ", u"100 "}}) {
        SCOPED_TRACE(row.count);
        // The views point into this vector, so it needs a name of its own; taken from a temporary
        // they would dangle before buildListing runs.
        const auto stored = names(u"n", row.count);
        std::vector<std::u16string_view> files(stored.begin(), stored.end());
        const std::u16string text =
            buildListing(u"/d", ListingMode::Files, {}, files, opts(true, false, true, 0, u'/'));
        EXPECT_EQ(text.substr(0, row.first.size()), row.first);
        const auto lastLine = text.substr(text.rfind(u'\n') + 1);
        EXPECT_EQ(lastLine.substr(0, row.last.size()), row.last);
    }
}

TEST(ListingRule, NEntriesGiveExactlyNMinusOneLineBreaks)
{
    const std::vector<std::u16string> stored = {u"a\r\n.mp3", u"", u"b", u"c\n", u"\r"};
    std::vector<std::u16string_view> files(stored.begin(), stored.end());
    // A cut of 1 brings the first name's CR to the front and empties b; a cut of 5 leaves p3 of
    // the first name and nothing of the others.
    for (std::int16_t cut : {0, 1, 5}) {
        const std::u16string text =
            buildListing(u"/d", ListingMode::Files, {}, files, opts(false, false, true, cut, u'/'));
        std::size_t crlf = 0, cr = 0, lf = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            cr += text[i] == u'\r';
            lf += text[i] == u'\n';
            // compare shortens its length at the end of the text, so the last unit is compared
            // alone and nothing past it is read.
            crlf += text.compare(i, 2, u"\r\n") == 0;
        }
        // Five names must give four pairs. If the CR and LF totals equal the pair count as well,
        // no lone break character has come through from a name.
        EXPECT_EQ(crlf, stored.size() - 1);
        EXPECT_EQ(cr, crlf);
        EXPECT_EQ(lf, crlf);
    }
}

TEST(ListingRule, RecordedFolder)
{
    EXPECT_EQ(recordedFolder(u"C:\\", u'\\'), u"C:");
    EXPECT_EQ(recordedFolder(u"C:\\Music", u'\\'), u"C:\\Music");
    EXPECT_EQ(recordedFolder(u"/", u'/'), u"/");
    EXPECT_EQ(recordedFolder(u"/home/u", u'/'), u"/home/u");
}
