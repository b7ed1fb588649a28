#include "core/pattern_match.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(PatternList, TableOfNames)
{
    struct Row {
        const char* name;
        std::u16string_view patterns;
        std::u16string_view file;
        bool matches;
    };
    const Row rows[] = {
        {"music group", u"*.mid;*.mp3;*.wav;*.wma", u"song.mp3", true},
        {"letter case ignored", u"*.mid;*.mp3;*.wav;*.wma", u"SONG.MP3", true},
        {"mixed case pattern", u"*.MoV", u"clip.mov", true},
        {"not in the group", u"*.mid;*.mp3;*.wav;*.wma", u"notes.txt", false},
        {"extension must be whole", u"*.mp3", u"song.mp3x", false},
        {"second dot", u"*.mp3", u"song.live.mp3", true},
        {"rm is not ram", u"*.rm", u"a.ram", false},
        {"*.* admits names without a dot", u"*.*", u"README", true},
        {"*.* admits dot files", u"*.*", u".profile", true},
        {"star in the middle", u"a*z.txt", u"abcz.txt", true},
        {"star in the middle needs its tail", u"a*z.txt", u"abc.txt", false},
        {"several stars backtrack", u"*a*b*c", u"xxaxxbxxbxc", true},
        {"empty pattern list admits nothing", u"", u"a.mp3", false},
        {"empty pieces are ignored", u";;*.mp3;", u"a.mp3", true},
        {"Japanese name", u"*.mp3", u"曲９.mp3", true},
        {"full-width letters fold", u"*.ＭＰ3", u"a.ｍｐ3", true},
        {"name shorter than the extension", u"*.mp3", u"mp3", false},
        {"the extension alone", u"*.mp3", u".MP3", true},
        {"no star: the whole name", u"song.mp3", u"xsong.mp3", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PatternList(row.patterns).matches(row.file), row.matches);
    }
}

TEST(PatternList, KeepsItsText)
{
    EXPECT_EQ(PatternList(u"*.zip;*.rar").text(), u"*.zip;*.rar");
}
