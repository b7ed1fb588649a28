/*
 * Feeds typed replies to parseCutReply and compares the count it returns. The decimal separator is
 * an argument, so the rows need no particular system locale.
 */
#include "core/cut_reply.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(CutReply, TableOfReplies)
{
    struct Row {
        const char* name;
        std::u16string_view reply;
        char16_t decimal;
        // An empty optional means the reply was refused, which keeps it apart from a valid count
        // of 0.
        std::optional<std::int16_t> count;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.51 is past the half
    // and gives 3. The range applies after rounding: 32767.5 would become 32768, which
    // std::int16_t cannot hold, so it is refused, not clamped.
    const Row rows[] = {
        {"zero", u"0", u'.', 0},
        {"five", u"5", u'.', 5},
        {"negative", u"-3", u'.', -3},
        {"plus sign", u"+7", u'.', 7},
        {"half to even down", u"2.5", u'.', 2},
        {"half to even up", u"3.5", u'.', 4},
        {"negative half", u"-2.5", u'.', -2},
        {"more than a half", u"2.51", u'.', 3},
        {"less than a half", u"2.49", u'.', 2},
        {"half with trailing zeros", u"2.500", u'.', 2},
        {"fraction only", u".7", u'.', 1},
        {"lowest", u"-32768", u'.', -32768},
        {"highest", u"32767", u'.', 32767},
        {"one past", u"32768", u'.', std::nullopt},
        {"rounds past the range", u"32767.5", u'.', std::nullopt},
        {"far past", u"40000", u'.', std::nullopt},
        {"very long", u"99999999999999999999", u'.', std::nullopt},
        {"letters", u"abc", u'.', std::nullopt},
        {"empty (also Cancel)", u"", u'.', std::nullopt},
        {"blanks around", u"  12 ", u'.', 12},
        {"blanks alone", u"   ", u'.', std::nullopt},
        {"full-width digits", u"１２", u'.', 12},
        {"full-width minus", u"－３", u'.', -3},
        {"the locale's decimal comma", u"2,5", u',', 2},
        {"a point where the locale has a comma", u"2.5", u',', std::nullopt},
        {"digit grouping refused", u"1,000", u'.', std::nullopt},
        {"exponent refused", u"1e2", u'.', std::nullopt},
        {"sign alone", u"-", u'.', std::nullopt},
        {"blank inside", u"1 2", u'.', std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseCutReply(row.reply, row.decimal), row.count);
    }
}
