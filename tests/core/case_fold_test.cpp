#include "core/case_fold.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace sorvanta;

namespace {

std::u16string utf16(char32_t c)
{
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

} // namespace

// The committed table against the Unicode data it was made from, where that
// data is installed (Debian's unicode-data): every code point folds as the
// file's C and S lines say, or to itself. A newer file fails here until the
// table is generated again.
TEST(CaseFold, FoldsAsTheUnicodeDataSays)
{
    std::ifstream file(SORVANTA_CASE_FOLDING_FILE);
    if (!file)
        GTEST_SKIP() << SORVANTA_CASE_FOLDING_FILE << " is not installed (Debian: unicode-data)";
    std::map<char32_t, char32_t> mappings;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string code, status, folded;
        if (!std::getline(fields, code, ';') || !std::getline(fields, status, ';') ||
            !std::getline(fields, folded, ';'))
            continue;
        if (status == " C" || status == " S")
            mappings[std::stoul(code, nullptr, 16)] = std::stoul(folded, nullptr, 16);
    }
    ASSERT_GT(mappings.size(), 1400u);
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 10; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const auto found = mappings.find(c);
        const char32_t expected = found == mappings.end() ? c : found->second;
        if (foldCodePoint(c) != expected) {
            ++wrong;
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned long>(c) << " folds to U+"
                          << static_cast<unsigned long>(foldCodePoint(c)) << ", not U+"
                          << static_cast<unsigned long>(expected);
        }
        // And unit by unit, as the matcher and the sort fold UTF-16 texts.
        const std::u16string text = utf16(c), folded = utf16(expected);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (foldedUnit(text, i) != folded[i]) {
                ++wrong;
                ADD_FAILURE() << std::hex << "unit " << i << " of U+" << static_cast<unsigned long>(c);
            }
        }
    }
}

TEST(CaseFold, LoneSurrogatesStay)
{
    const std::u16string lone[] = {u"\xD801", u"\xDC00", u"a\xDC00", u"\xD801z", u"\xDC00\xD801"};
    for (const auto& text : lone) {
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(foldedUnit(text, i), text[i]);
    }
}
