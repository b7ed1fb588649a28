#include "listing/natural_order.h"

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
        u"track10", u"Track2", u"track2", u"曲10", u"曲9",
        u"a001",    u"a01",    u"a1",     u"b",    u"B",
        u"a.mp3",   u"a0",     u"a00",    u"x99",  u"x123456789012345678901234567890"};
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
