/*
 * Checks the text that treeListingText makes from relative paths. Each table row gives a folder, a
 * mode, options and lines; the loop turns those lines into TreeLine entries and compares the whole
 * text. An entry is built from an optional number, an optional full path and the relative path
 * after cut and extension, and an unreadable folder adds a separator and the reason. Entries are
 * joined by CR LF, with none after the last.
 */
#include "core/tree_walk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace sorvanta;

namespace {

// Both sides of the comparison pass through here, so a failure shows line ends and non-ASCII units
// in plain ASCII. LF gives a visible \n and then a real line break, which keeps each listing line
// on a row of its own in the message. It works by 16-bit units, so a surrogate pair would give two
// marks.
std::string printable(const std::u16string& s)
{
    std::string out;
    for (const char16_t c : s) {
        if (c == u'\r')
            out += "\\r";
        else if (c == u'\n')
            out += "\\n\n";
        else if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
            out += "<U+" + std::to_string(c) + ">";
    }
    return out;
}

// Owns the strings that the entries handed to treeListingText refer to. The default for the reason
// lets a readable entry be written in the table as a path alone.
struct Line {
    Line(std::u16string p, std::optional<std::u16string> r = std::nullopt)
        : path(std::move(p)), reason(std::move(r))
    {
    }
    std::u16string path;
    // Set only for a folder that could not be read.
    std::optional<std::u16string> reason;
};

struct Case {
    const char* name;
    std::u16string folder;
    ListingMode mode;
    std::vector<Line> lines;
    ListingOptions options;
    std::u16string expected;
};

// The braces fill ListingOptions by position. Two of the neighbouring bools could be swapped
// without a compile error, so keep this order in step with the struct.
ListingOptions opts(bool numbered, bool fullPath, bool withExt, std::int16_t cut, char16_t sep = u'/')
{
    return {numbered, fullPath, withExt, cut, sep};
}

const std::u16string kDenied = u"Permission denied";

} // namespace

TEST(TreeListingText, LaysOutRelativePathsAsTheListingRuleLaysOutNames)
{
    // Numbers are padded to the width of the total: ten entries start at 01, three at 1. A cut of
    // 5 takes "Jazz/" off and leaves nothing of "a.mp3", whose empty line still stands, hence the
    // trailing CR LF. Without extension a name ends at its last dot, so ".profile" becomes empty,
    // while the dot in the folder "Live.2001" stays. A cut of 20 removes the whole of "Locked",
    // but the separator and the reason come after the cut and remain.
    const std::vector<Case> table = {
        {"relative paths, plain",
         u"/m",
         ListingMode::Files,
         {{u"a.mp3"}, {u"Jazz/b.mp3"}},
         opts(false, false, true, 0),
         u"a.mp3\r\nJazz/b.mp3"},
        {"numbered over the whole listing",
         u"/m",
         ListingMode::Files,
         {{u"1.mp3"},
          {u"2.mp3"},
          {u"3.mp3"},
          {u"4.mp3"},
          {u"5.mp3"},
          {u"6.mp3"},
          {u"7.mp3"},
          {u"8.mp3"},
          {u"J/9.mp3"},
          {u"J/10.mp3"}},
         opts(true, false, true, 0),
         u"01 1.mp3\r\n02 2.mp3\r\n03 3.mp3\r\n04 4.mp3\r\n05 5.mp3\r\n06 6.mp3\r\n07 7.mp3\r\n08 8.mp3\r\n"
         u"09 J/9.mp3\r\n10 J/10.mp3"},
        {"full path in front of the relative path",
         u"/m",
         ListingMode::Files,
         {{u"Jazz/b.mp3"}},
         opts(false, true, true, 0),
         u"/m/Jazz/b.mp3"},
        {"full path at the root keeps one separator",
         u"/",
         ListingMode::Files,
         {{u"Jazz/b.mp3"}},
         opts(false, true, true, 0),
         u"/Jazz/b.mp3"},
        {"the Windows separator",
         u"C:\\Music",
         ListingMode::Files,
         {{u"Jazz\\b.mp3"}},
         opts(true, true, true, 0, u'\\'),
         u"1 C:\\Music\\Jazz\\b.mp3"},
        {"no extension: the name's only, not a folder's dot",
         u"/m",
         ListingMode::Files,
         {{u"Live.2001/README"}, {u"Live.2001/song.live.mp3"}, {u"Live.2001/.profile"}},
         opts(false, false, false, 0),
         u"Live.2001/README\r\nLive.2001/song.live\r\nLive.2001/"},
        {"folders keep their dots without extension",
         u"/m",
         ListingMode::SubFolders,
         {{u"Live.2001"}},
         opts(false, false, false, 0),
         u"Live.2001"},
        {"the cut counts from the relative path's start",
         u"/m",
         ListingMode::Files,
         {{u"Jazz/b.mp3"}, {u"a.mp3"}},
         opts(false, false, true, 5),
         u"b.mp3\r\n"},
        {"a cut drops the full path",
         u"/m",
         ListingMode::Files,
         {{u"Jazz/b.mp3"}},
         opts(false, true, true, 2),
         u"zz/b.mp3"},
        {"a cut counts a Japanese character as one",
         u"/m",
         ListingMode::Files,
         {{u"ジャズ/b.mp3"}},
         opts(false, false, true, 4),
         u"b.mp3"},
        {"a negative cut cuts nothing",
         u"/m",
         ListingMode::Files,
         {{u"Jazz/b.mp3"}},
         opts(false, false, true, -2),
         u"Jazz/b.mp3"},
        {"an unreadable folder is one line, numbered like the others",
         u"/m",
         ListingMode::Files,
         {{u"a.mp3"}, {u"Locked", kDenied}, {u"Rock/c.mp3"}},
         opts(true, false, false, 0),
         u"1 a\r\n2 Locked/ (読み込めません: Permission denied)\r\n3 Rock/c"},
        {"an unreadable folder with the full path and the Windows separator",
         u"C:\\m",
         ListingMode::SubFolders,
         {{u"Jazz\\Locked", u"アクセスが拒否されました。"}},
         opts(false, true, true, 0, u'\\'),
         u"C:\\m\\Jazz\\Locked\\ (読み込めません: アクセスが拒否されました。)"},
        {"the cut never reaches the reason",
         u"/m",
         ListingMode::Files,
         {{u"Locked", kDenied}},
         opts(false, false, true, 20),
         u"/ (読み込めません: Permission denied)"},
        {"line breaks in a name keep it on its line",
         u"/m",
         ListingMode::Files,
         {{u"Ja\nzz/a\r.mp3"}},
         opts(false, false, true, 0),
         u"Ja\uFFFDzz/a\uFFFD.mp3"},
        {"no entries, no text", u"/m", ListingMode::Files, {}, opts(true, true, true, 0), u""},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name);
        std::vector<TreeLine> lines;
        // By reference, because the reason's view points into row.lines. A copy made for the loop
        // would be gone by the time treeListingText reads it.
        for (const Line& line : row.lines)
            lines.push_back(
                {line.path, line.reason ? std::optional<std::u16string_view>(*line.reason) : std::nullopt});
        EXPECT_EQ(printable(treeListingText(lines, row.folder, row.mode, row.options)),
                  printable(row.expected));
    }
}
