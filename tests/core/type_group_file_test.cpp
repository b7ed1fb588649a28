/*
 * Checks how a text file adds patterns to the built-in type groups. readTypeGroupFile turns lines
 * of the form caption=patterns into a list of additions for each group and passes over lines it
 * cannot use. typeGroupPatterns then appends a group's additions to its own patterns and leaves
 * out repeats. What ties the two together is the group's index in kFileTypeGroups, which
 * typeGroupIndex finds from a caption.
 */
#include "core/type_group_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sorvanta;
using namespace std::string_literals;

namespace {

// The additions as "group=patterns" texts, the groups without any left out.
std::vector<std::u16string> added(const TypeGroupAdditions& additions)
{
    std::vector<std::u16string> out;
    // The additions run parallel to kFileTypeGroups, so the result is in the order of the groups
    // and not of the file's lines.
    for (std::size_t g = 0; g < additions.size(); ++g) {
        for (const auto& pattern : additions[g])
            out.push_back(std::u16string(kFileTypeGroups[g].caption) + u"=" + pattern);
    }
    return out;
}

} // namespace

TEST(TypeGroupFile, ReadsTheLinesItCanAndPassesOverTheRest)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::u16string> expected;
    };
    // A line is split at its first "=", so "*.a=b" stays whole. One bad byte or control character
    // drops its entire line, and the neighbours still count. The s suffix keeps the text from
    // ending at the embedded NUL, which would lose the 音楽 line behind it. A byte-order mark
    // further down becomes part of the caption, which then names no group. The literal is broken
    // after \xFF because "ac" would be read as more hex digits.
    const Row rows[] = {
        {"no file", "", {}},
        {"one line", "画像=*.png;*.heic", {u"画像=*.png", u"画像=*.heic"}},
        {"byte-order mark and CR LF",
         "\xEF\xBB\xBF音楽=*.flac\r\n動画=*.mp4\r\n",
         {u"音楽=*.flac", u"動画=*.mp4"}},
        {"comments", "; 画像=*.png\n# 音楽=*.flac\n  ;圧縮=*.7z\nオフィス=*.pdf", {u"オフィス=*.pdf"}},
        {"unknown caption", "写真=*.png\n画像=*.webp", {u"画像=*.webp"}},
        {"caption twice adds both", "圧縮=*.7z\n圧縮=*.gz;*.xz", {u"圧縮=*.7z", u"圧縮=*.gz", u"圧縮=*.xz"}},
        {"blanks and empty pieces", " 画像 = *.png ; ;*.tif;\t\n", {u"画像=*.png", u"画像=*.tif"}},
        {"broken UTF-8 line among good ones",
         "画像=*.png\n音楽=*.fl\xFF"
         "ac\n動画=*.mkv",
         {u"画像=*.png", u"動画=*.mkv"}},
        {"a caption in another encoding", "\x89\xe6\x91\x9c=*.png\n画像=*.jpeg", {u"画像=*.jpeg"}},
        {"no equals sign", "画像 *.png\n音楽=*.ogg", {u"音楽=*.ogg"}},
        {"control character", "画像=*.p\0ng\n音楽=*.opus"s, {u"音楽=*.opus"}},
        {"byte-order mark only at the start", "画像=*.png\n\xEF\xBB\xBF音楽=*.aac", {u"画像=*.png"}},
        {"equals sign inside a pattern", "オフィス=*.a=b", {u"オフィス=*.a=b"}},
        {"non-ASCII pattern", "音楽=*.ＦＬＡＣ", {u"音楽=*.ＦＬＡＣ"}},
        {"nothing after the caption", "画像=\n画像", {}},
        {"a lone CR ends a line too", "画像=*.png\r音楽=*.flac", {u"画像=*.png", u"音楽=*.flac"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(added(readTypeGroupFile(row.bytes)), row.expected);
    }
}

TEST(TypeGroupFile, AGroupsPatternsAreItsOwnThenTheAddedOnes)
{
    for (std::size_t g = 0; g < kFileTypeGroups.size(); ++g)
        EXPECT_EQ(typeGroupPatterns(g), kFileTypeGroups[g].patterns) << "unchanged without the file";

    // "*.JPG" repeats the group's own *.jpg, and "*.Png" the *.png added just before it. Both are
    // dropped and the first spelling stays.
    const TypeGroupAdditions additions = readTypeGroupFile("画像=*.png;*.JPG;*.Png;*.webp\n");
    EXPECT_EQ(typeGroupPatterns(0, additions), u"*.bmp;*.jpg;*.gif;*.ico;*.png;*.webp")
        << "what the group holds, in any case, is not added again";
    EXPECT_EQ(typeGroupPatterns(1, additions), kInitialPatterns);

    // Tens of thousands, each given twice in another case: each added once,
    // in the file's order.
    std::string file = "音楽=";
    std::u16string expected(kInitialPatterns);
    // The 60000 pieces leave 30000 patterns: *.X0 is kept, *.x0 is its repeat, and so on. A search
    // through the whole list for each piece would make this test very slow.
    for (int i = 0; i < 30000; ++i) {
        const std::string n = std::to_string(i);
        file += "*.X" + n + ";*.x" + n + ";";
        // The digits are ASCII, so widening them one char at a time gives correct UTF-16.
        expected += u";*.X" + std::u16string(n.begin(), n.end());
    }
    // The music group holds these two already, so expected gains nothing for them.
    file += "*.MP3;*.Mid\n";
    EXPECT_EQ(typeGroupPatterns(1, readTypeGroupFile(file)), expected);
}

TEST(TypeGroupFile, GroupsByCaption)
{
    EXPECT_EQ(typeGroupIndex(u"画像"), 0u);
    EXPECT_EQ(typeGroupIndex(u"すべて"), 5u);
    // Text that is no group's caption, the empty one included, gives no index rather than some
    // default group.
    EXPECT_EQ(typeGroupIndex(u"Option5"), std::nullopt);
    EXPECT_EQ(typeGroupIndex(u""), std::nullopt);
}
