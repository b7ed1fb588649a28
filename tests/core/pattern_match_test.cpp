/*
 * Puts file patterns and file names to PatternList and asks each question along several roads that
 * must agree. The first test calls matches() on a row's patterns alone, then with thousands of
 * foreign patterns before and after them, then goes through NameList::addIfMatches with the name's
 * UTF-8 bytes. The second test starts from raw bytes, where decoding before matching must not
 * change the answer. The last two cover a very long list of one-character patterns and the text
 * the list hands back. The tests share no state.
 */
#include "core/pattern_match.h"

#include "core/name_list.h"
#include "core/utf.h"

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
        // Letter case in every script, by Unicode simple case folding.
        {"Polish", u"*.ŁÓD", u"x.łód", true},
        {"Czech in the middle", u"Č*Ř.txt", u"čtvrtř.TXT", true},
        {"Latin Extended-B", u"*.ǄǇ", u"a.ǆǉ", true},
        {"Greek with final sigma", u"*.ΟΔΟΣ", u"x.οδος", true},
        {"Greek final sigma as small sigma", u"*σ", u"Οδός", true},
        {"Greek with tonos", u"*.ΆΈ", u"a.άέ", true},
        {"Cyrillic", u"*.ЁЖИК", u"x.ёжик", true},
        {"Cyrillic beyond Russian", u"*.ЃЉЊЋ", u"x.ѓљњћ", true},
        {"Armenian", u"*.ԱԲ", u"x.աբ", true},
        {"Georgian Mtavruli", u"*.ᲐᲑ", u"x.აბ", true},
        {"Cherokee folds to capitals", u"*ꭰ", u"Ꭰ", true},
        {"full-width Latin", u"*.ＦＬＡＣ", u"曲.ｆｌａｃ", true},
        {"Kelvin sign is k", u"*.K", u"a.k", true},
        {"capital sharp s is sharp s", u"*ẞ", u"Straße", false},
        {"capital sharp s matches ß", u"*ẞe", u"Straße", true},
        {"micro sign is mu", u"*µ", u"Μ", true},
        {"Deseret beyond the 16-bit range", u"*.𐐀", u"x.𐐨", true},
        {"Adlam", u"𞤀*", u"𞤢a", true},
        {"Deseret letters stay apart", u"*𐐀", u"𐐩", false},
        {"dotted capital I stays (no Turkish folding)", u"*İ", u"i", false},
        {"different letters stay apart", u"*.Ł", u"x.l", false},
        // "?": any one character.
        {"? for the extension's last letter", u"*.mp?", u"song.mp4", true},
        {"? in any case", u"*.MP?", u"song.mp3", true},
        {"? needs a character", u"*.mp?", u"song.mp", false},
        {"? is one character only", u"*.mp?", u"song.mp34", false},
        {"two ? are two characters", u"track??.mp3", u"track01.mp3", true},
        {"two ? are not one", u"track??.mp3", u"track1.mp3", false},
        {"? alone is a one-character name", u"?", u"x", true},
        {"? alone is not two", u"?", u"xy", false},
        {"? takes a Japanese character", u"曲?.mp3", u"曲９.mp3", true},
        {"? takes a surrogate pair whole", u"?.txt", u"𐐀.txt", true},
        {"?? is not one character beyond 16 bits", u"??.txt", u"𐐀.txt", false},
        {"* backtracks by whole characters", u"*??", u"𐐀", false},
        {"* then ? over a pair", u"*??", u"a𐐀", true},
        {"? then a folded letter", u"?.ŁÓD", u"x.łód", true},
        {"? and * together", u"*-??.*", u"live-01.flac", true},
    };
    // Among thousands of a user's patterns (that match none of these names)
    // the list takes another road; each answer stays the same.
    std::u16string many;
    // The third character, U+4E00 + i, makes each n distinct, up to U+59B7 for i = 2999. Two
    // patterns for each n give 6000 in all: for i = 0 they are "*.qa一" and "qa一.mp3", one an
    // extension and one a whole name, so both kinds are there in bulk.
    for (int i = 0; i < 3000; ++i) {
        const std::u16string n(u"q" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                               std::u16string(1, static_cast<char16_t>(0x4E00 + i)));
        many += u"*." + n + u";" + n + u".mp3;";
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PatternList(row.patterns).matches(row.file), row.matches);
        // The text in many ends in ";", so the row's patterns can follow directly, while the
        // reverse order below has to put one in between. For the row with the empty list this
        // leaves 6000 patterns, which still must not admit a.mp3.
        EXPECT_EQ(PatternList(many + std::u16string(row.patterns)).matches(row.file), row.matches)
            << "among many";
        EXPECT_EQ(PatternList(std::u16string(row.patterns) + u";" + many).matches(row.file), row.matches)
            << "many after";
        // As the folder's read takes it: from the name's bytes.
        NameList kept;
        // A fresh list for each row makes the size an answer: 1 if the name matched, 0 if not.
        kept.addIfMatches(utf16ToUtf8(row.file), PatternList(row.patterns));
        EXPECT_EQ(kept.size() == 1, row.matches) << "from the bytes";
    }
}

// Names as a disk gives them: bytes that are not UTF-8 read as U+FFFD, and
// the answer from the bytes is the decoded name's.
TEST(PatternList, NamesFromBytesThatAreNotAllUtf8)
{
    struct Row {
        const char* name;
        std::u16string_view patterns;
        std::string_view bytes;
        bool matches;
    };
    // The Kelvin sign (E2 84 AA) and long s (C5 BF) fold to one-byte letters, so a name's tail can
    // be longer in bytes than the pattern's and still match. Stray bytes decode one by one: C0 AF
    // gives two U+FFFD. The literal with a Japanese character before "a.mp3" is split because the
    // hex escape would take that "a" as one more digit.
    const Row rows[] = {
        {"a stray byte before the extension", u"*.mp3", "\xFF\xFE.MP3", true},
        {"a stray byte in the extension", u"*.mp3", "a.mp\xFF", false},
        {"a stray byte matched by ?", u"*.mp?", "a.mp\xFF", true},
        {"a stray byte is U+FFFD", u"*.mp\uFFFD", "a.mp\xFF", true},
        {"a cut sequence before the extension", u"*.wav", "\xE6\x9B.wav", true},
        {"a whole name of stray bytes", u"\uFFFD\uFFFD", "\xC0\xAF", true},
        {"Kelvin sign in the name", u"*.mkv", "a.m\xE2\x84\xAAv", true},
        {"long s in the name", u"*.s", "a.\xC5\xBF", true},
        {"a whole name behind Japanese", u"a.mp3",
         "\xE6\x9B\xB2"
         "a.mp3",
         false},
        {"a whole Japanese name", u"曲.mp3", "\xE6\x9B\xB2.mp3", true},
        {"shorter in bytes than the tail", u"*.flac", "a.fl", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PatternList patterns(row.patterns);
        NameList kept;
        kept.addIfMatches(row.bytes, patterns);
        EXPECT_EQ(kept.size() == 1, row.matches);
        // The byte road above and this one must treat bad bytes alike: for "a.mp\xFF" both see
        // a.mp and one U+FFFD, which "?" takes and "3" does not.
        EXPECT_EQ(patterns.matches(utf8ToUtf16(row.bytes)), row.matches) << "decoded first";
    }
}

// The file that froze the window: tens of thousands of distinct patterns of
// one character each, every one a whole name.
TEST(PatternList, TensOfThousandsOfOneCharacterPatternsMatchTheirNamesAlone)
{
    std::u16string list;
    // The last character is U+9C1F (0x4E00 + 19999), far below 0xFFFF, so the char16_t counter
    // cannot wrap round and keep the loop running.
    for (char16_t c = 0x4E00; c < 0x4E00 + 20000; ++c)
        list += std::u16string(1, c) + u";";
    const PatternList patterns(list);
    EXPECT_TRUE(patterns.matches(u"\u4E00"));
    // U+8C1F is entry 15903 counted from 0, deep inside the list. U+4DFF, further down, is the
    // neighbour just before the first entry.
    EXPECT_TRUE(patterns.matches(u"\u8C1F"));
    EXPECT_FALSE(patterns.matches(u"\u4E00\u4E00")) << "a whole name, not its end";
    EXPECT_FALSE(patterns.matches(u"x\u4E01"));
    EXPECT_FALSE(patterns.matches(u"\u4DFF"));
    // The list ends in ";", which leaves an empty piece behind it. That piece must not become a
    // pattern that matches the empty name.
    EXPECT_FALSE(patterns.matches(u""));
}

TEST(PatternList, KeepsItsText)
{
    // The text comes back as it was given, separators and order included, whatever form the
    // patterns take for matching.
    EXPECT_EQ(PatternList(u"*.zip;*.rar").text(), u"*.zip;*.rar");
}
