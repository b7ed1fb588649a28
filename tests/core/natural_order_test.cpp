#include "core/name_list.h"
#include "core/natural_order.h"
#include "core/natural_sort.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace sorvanta;

TEST(NaturalOrder, SortsAsFileManagersShowNames)
{
    struct Row {
        const char* name;
        std::vector<std::u16string> input, expected;
    };
    const Row rows[] = {
        {"numbers by value", {u"track10", u"track2", u"track1"}, {u"track1", u"track2", u"track10"}},
        {"Japanese with numbers", {u"曲10", u"曲9"}, {u"曲9", u"曲10"}},
        {"case ignored", {u"b", u"A", u"a", u"B"}, {u"A", u"a", u"B", u"b"}},
        {"leading zeros tie by code units", {u"a01", u"a1", u"a001"}, {u"a001", u"a01", u"a1"}},
        {"long digit runs do not overflow",
         {u"x123456789012345678901234567890", u"x99"},
         {u"x99", u"x123456789012345678901234567890"}},
        {"prefix first", {u"abc", u"ab"}, {u"ab", u"abc"}},
        {"digits before letters", {u"a", u"1"}, {u"1", u"a"}},
        {"Latin case folded like ASCII", {u"Čb", u"ča", u"Ab", u"aa"}, {u"aa", u"Ab", u"ča", u"Čb"}},
        {"Polish", {u"Łb", u"ła"}, {u"ła", u"Łb"}},
        {"Greek", {u"Σβ", u"σα", u"ςγ"}, {u"σα", u"Σβ", u"ςγ"}},
        {"Cyrillic", {u"Ёб", u"ёа", u"Ђв", u"Ґб", u"ґа"}, {u"ёа", u"Ёб", u"Ђв", u"ґа", u"Ґб"}},
        {"full-width Latin", {u"Ｂａ", u"ａｂ"}, {u"ａｂ", u"Ｂａ"}},
        {"Deseret", {u"\U00010400b", u"\U00010428a"}, {u"\U00010428a", u"\U00010400b"}},
        {"case ties by code units", {u"ł", u"Ł"}, {u"Ł", u"ł"}},
        // Full-width digits count with their values, as Japanese names use them.
        {"full-width digits by value",
         {u"track１０", u"track２", u"track10", u"track9"},
         {u"track２", u"track9", u"track10", u"track１０"}},
        {"widths mixed in one run", {u"曲１2", u"曲3", u"曲1２0"}, {u"曲3", u"曲１2", u"曲1２0"}},
        {"full-width leading zeros", {u"a０２", u"a1", u"a3"}, {u"a1", u"a０２", u"a3"}},
        {"full-width digits before letters", {u"a", u"１"}, {u"１", u"a"}},
        {"width ties by code units", {u"ｘ２", u"ｘ2", u"x２"}, {u"x２", u"ｘ2", u"ｘ２"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto sorted = row.input;
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return naturalLess(a, b); });
        EXPECT_EQ(sorted, row.expected);
    }
}

TEST(NaturalOrder, ZeroOnlyForIdenticalTexts)
{
    EXPECT_EQ(naturalCompare(u"a.mp3", u"a.mp3"), 0);
    EXPECT_NE(naturalCompare(u"A.mp3", u"a.mp3"), 0);
    EXPECT_EQ(naturalCompare(u"A", u"a"), -naturalCompare(u"a", u"A"));
}

TEST(NaturalOrder, SortKeysGiveTheSameOrder)
{
    std::vector<std::u16string> names = {
        u"track10",     u"Track2",  u"track2",    u"曲10",  u"曲9",
        u"a001",        u"a01",     u"a1",        u"b",     u"B",
        u"a.mp3",       u"a0",      u"a00",       u"x99",   u"x123456789012345678901234567890",
        u"Čb",          u"ča",      u"Σβ",        u"ςγ",    u"Ёб",
        u"ёа",          u"Ｂａ",    u"ａｂ",      u"K",     u"\U00010400b",
        u"\U00010428a", u"track２", u"track１０", u"曲１2", u"a０２",
        u"x２",         u"ｘ2"};
    auto byCompare = names;
    std::sort(byCompare.begin(), byCompare.end(),
              [](const auto& a, const auto& b) { return naturalLess(a, b); });
    auto byKey = names;
    std::sort(byKey.begin(), byKey.end(), [](const auto& a, const auto& b) {
        std::string ka, kb;
        appendNaturalKey(ka, a);
        appendNaturalKey(kb, b);
        const int c = ka.compare(kb);
        return c != 0 ? c < 0 : a < b;
    });
    EXPECT_EQ(byKey, byCompare);
}

// A name of ASCII bytes is keyed from its bytes: the key is the one its
// UTF-16 text gives, for every byte below 0x80 (NUL, controls, digits, both
// cases) alone, in digit runs and among letters.
TEST(NaturalOrder, AsciiKeysAreTheKeysOfTheirText)
{
    std::vector<std::string> names = {"",     "track0012345.mp3",   "A00b", "00", "0",
                                      "Z9z9", "x123456789012345678"};
    for (int byte = 0; byte < 0x80; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        names.push_back(one);
        names.push_back("a" + one + "07" + one + "Q");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        std::string fromText;
        appendNaturalKey(fromText, utf8ToUtf16(name));
        std::string fromBytes(maxNaturalKeySize(name.size()), '\x01');
        fromBytes.resize(
            static_cast<std::size_t>(writeAsciiNaturalKey(fromBytes.data(), name) - fromBytes.data()));
        EXPECT_EQ(fromBytes, fromText);
    }
}

// `count` names of up to `most` pieces each, the same every run.
template <typename Text, std::size_t N>
std::vector<Text> madeNames(const Text (&pieces)[N], std::size_t count, std::uint32_t seed, unsigned most)
{
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    std::vector<Text> names;
    for (std::size_t i = 0; i < count; ++i) {
        Text name;
        const unsigned parts = next() % (most + 1);
        for (unsigned p = 0; p < parts; ++p)
            name += pieces[next() % N];
        names.push_back(name);
    }
    return names;
}

// The order naturalSortOrder gives, as the names themselves.
template <typename Text, typename View> std::vector<Text> sortedBy(const std::vector<Text>& names)
{
    const std::vector<View> views(names.begin(), names.end());
    const std::vector<std::uint32_t> order = naturalSortOrder(views);
    EXPECT_EQ(order.size(), names.size());
    std::vector<Text> sorted;
    for (std::uint32_t i : order)
        sorted.push_back(names.at(i));
    return sorted;
}

// The sort over many names against std::sort with the comparison itself:
// long shared prefixes (past the eight bytes the sort compares at once),
// digit runs of zeros, NUL units, names that are prefixes of others, case and
// leading-zero ties, and enough names to spread the sort over the cores.
TEST(NaturalOrder, SortOrderOfManyNamesMatchesTheComparison)
{
    const std::u16string pieces[] = {u"track000",
                                     u"Track00",
                                     u"a",
                                     u"A",
                                     u"0",
                                     u"00",
                                     u"7",
                                     u"123",
                                     u".mp3",
                                     u"曲",
                                     u"ß",
                                     std::u16string(1, u'\0'),
                                     u"\U0001F600",
                                     u"longsharedprefix-",
                                     u"Č",
                                     u"č",
                                     u"Σ",
                                     u"ς",
                                     u"Ё",
                                     u"ё",
                                     u"Ａ",
                                     u"ｚ",
                                     u"\U00010400",
                                     u"\U00010428",
                                     std::u16string(1, u'\xD801'),
                                     u"０",
                                     u"９",
                                     u"１２"};
    for (std::size_t count : {0u, 1u, 2u, 500u, 70000u}) {
        SCOPED_TRACE(count);
        const std::vector<std::u16string> names = madeNames(pieces, count, 12345, 6);
        const auto bySort = sortedBy<std::u16string, std::u16string_view>(names);
        auto expected = names;
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return naturalLess(a, b); });
        EXPECT_EQ(bySort, expected);
    }
}

// Names kept as the bytes they were read as sort as their text does, bytes
// that are not UTF-8 counting as U+FFFD; names whose text is the same go by
// their bytes. Pieces that decode differently one by one and together (a
// sequence cut short, a byte that ends one) are among them.
TEST(NaturalOrder, Utf8NamesSortAsTheirText)
{
    const std::string pieces[] = {"track000",
                                  "Track00",
                                  "a",
                                  "A",
                                  "0",
                                  "7",
                                  "123",
                                  ".mp3",
                                  "曲",
                                  "\xE6\x9B",
                                  "\xB2",
                                  "\xFF",
                                  "\xFE",
                                  "ß",
                                  "ẞ",
                                  "\xEF\xBF\xBD",
                                  "\xF0\x9F\x98\x80",
                                  "\xED\xA0\x80",
                                  "\xF0\x90\x90\x80",
                                  "\xF0\x90\x90\xA8",
                                  "\xEF\xBC\x91",
                                  "\xEE\x80\x80",
                                  std::string(1, '\0')};
    for (std::size_t count : {0u, 1u, 2u, 500u, 70000u}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> names = madeNames(pieces, count, 777, 5);
        const auto bySort = sortedBy<std::string, std::string_view>(names);
        auto expected = names;
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            const int text = naturalCompare(utf8ToUtf16(a), utf8ToUtf16(b));
            return text != 0 ? text < 0 : a < b;
        });
        EXPECT_EQ(bySort, expected);

        // A file list sorted so holds each name whole, its bytes moved into
        // the new order (by many threads for the larger counts).
        NameList list;
        for (const std::string& name : names)
            list.addIfMatches(name, PatternList(u"*"));
        list.sortNaturally();
        std::vector<std::string> listed;
        for (std::size_t i = 0; i < list.size(); ++i)
            listed.emplace_back(list.bytes(i));
        EXPECT_EQ(listed, expected);
    }
}

// Folders where most names share their first sixteen key bytes or more, so
// that a run of equal heads alone is larger than one thread's share and is
// sorted on all the cores at the next level, or is a run of names whose keys
// are equal whole (only case and leading zeros tell them apart), settled by
// the tie order on all the cores; a few other names around them.
TEST(NaturalOrder, LargeRunsOfSharedPrefixesSortAsTheComparison)
{
    const std::u16string pieces[] = {u"0", u"7", u"123", u"a", u"B", u"-", u"曲", u"00"};
    const struct {
        const char* name;
        std::u16string (*make)(const std::u16string& tail, std::size_t i);
    } rows[] = {
        {"prefix longer than a head, tails differ",
         [](const std::u16string& tail, std::size_t) {
             return u"longsharedprefix-longsharedprefix-" + tail;
         }},
        {"prefix within a head, numbered",
         [](const std::u16string& tail, std::size_t i) {
             return u"track" + utf8ToUtf16(std::to_string(1000000 + i % 90000)) + tail;
         }},
        {"keys equal whole: case and leading zeros only",
         [](const std::u16string&, std::size_t i) {
             static const std::u16string cases[] = {u"Track", u"track", u"TRACK", u"tRaCk"};
             return cases[i % 4] + std::u16string(i / 4 % 5, u'0') + u"1.mp3";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::u16string> tails = madeNames(pieces, 140000, 4242, 4);
        std::vector<std::u16string> names;
        for (std::size_t i = 0; i < tails.size(); ++i)
            names.push_back(i % 50 == 0 ? tails[i] : row.make(tails[i], i));
        auto expected = names;
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return naturalLess(a, b); });
        EXPECT_EQ((sortedBy<std::u16string, std::u16string_view>(names)), expected);

        // The same names as bytes, as a read gives them.
        std::vector<std::string> bytes;
        for (const auto& name : names)
            bytes.push_back(utf16ToUtf8(name));
        std::vector<std::string> expectedBytes;
        for (const auto& name : expected)
            expectedBytes.push_back(utf16ToUtf8(name));
        EXPECT_EQ((sortedBy<std::string, std::string_view>(bytes)), expectedBytes);
    }
}
