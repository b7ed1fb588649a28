// The system's side of the listing formats: code page 932 from the system's
// converter, and sizes and times from the file system.
#include "../support/hex_bytes.h"
#include "../support/temp_tree.h"
#include "platform/entry_stat.h"
#include "platform/shift_jis_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// Fills the codec argument that encodeExport asks for. It gives back empty text and agrees to
// every character, so the bytes and refusals the rows expect can come only from the table.
class Utf8Codec : public TextCodec {
public:
    std::string encodeText(std::u16string_view) const override { return {}; }
    std::u16string decodeText(std::string_view) const override { return {}; }
    bool canEncode(std::u16string_view) const override { return true; }
};

} // namespace

TEST(ShiftJisTable, WritesWhatWindowsWritesAndRefusesTheRest)
{
    const ShiftJisTable table = shiftJisTable();
    // 0x10000 is the number of values a UTF-16 unit can have. With a table of another size the
    // rows could tell nothing, so the test ends here.
    ASSERT_EQ(table.size(), 0x10000u) << "the system has no CP932 converter";
    struct Row {
        const char* name;
        std::u16string_view text;
        std::string bytes; // empty: refused
        // The character the refusal has to name, as a whole code point: 0x1F600 for the emoji, not
        // 0xD83D, the first half of its surrogate pair. Rows that expect bytes leave it at 0.
        char32_t refused = 0;
    };
    const Row rows[] = {
        {"circled one (NEC row 13)", u"①", "87 40"},
        {"the ladder-high taka (IBM extension)", u"髙", "FB FC"},
        {"fullwidth tilde", u"～", "81 60"},
        {"wave dash is not in code page 932", u"〜", "", 0x301C},
        {"yen sign is not best-fitted to a backslash", u"¥", "", 0xA5},
        {"emoji", u"😀", "", 0x1F600},
        {"backslash stays 5C", u"\\", "5C"},
        {"because (NEC duplicate written as JIS)", u"∵", "81 E6"},
        {"small roman one (IBM extension)", u"ⅰ", "FA 40"},
        {"halfwidth katakana", u"ｱ", "B1"},
        {"kanji", u"曲", "8B C8"},
    };
    const Utf8Codec codec;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = encodeExport(row.text, {ExportEncoding::ShiftJis, LineEnd::CrLf}, codec, table);
        if (row.bytes.empty()) {
            // The alternative is asserted first, since std::get throws when the variant holds the
            // other one.
            ASSERT_TRUE(std::holds_alternative<UnencodableText>(result));
            EXPECT_EQ(std::get<UnencodableText>(result).character, row.refused);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(result));
            EXPECT_EQ(hex(std::get<std::string>(result)), row.bytes);
        }
    }
}

TEST(FileSystemFacts, SizesAndTimesOfRealFiles)
{
    const test::TempTree tree;
    tree.file("ten.txt", "0123456789");
    // Made from UTF-16: a narrow path is the ANSI code page's on Windows.
    std::ofstream(std::filesystem::path(tree.path()) / std::filesystem::path(u"曲.flac"), std::ios::binary)
        << std::string(3000, 'x');
    tree.dir("Jazz");
    // The reader's native folder: UTF-8 on both systems.
    const std::u8string folder8 = std::filesystem::path(tree.path()).u8string();
    const std::string folder(folder8.begin(), folder8.end());
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(tree.path("ten.txt"), when);
    const FileSystemFacts facts;
    const EntryFacts ten = facts.factsOf(folder, "ten.txt");
    // Both values are optional and are read through * and -> below, so the test must stop here if
    // either is empty.
    ASSERT_TRUE(ten.size && ten.modified);
    EXPECT_EQ(*ten.size, 10u);
    const EntryFacts song = facts.factsOf(folder, "曲.flac");
    ASSERT_TRUE(song.size && song.modified);
    EXPECT_EQ(*song.size, 3000u);
    // Two days older, within the clock's grain.
    EXPECT_NEAR(static_cast<double>(song.modified->secondsSinceEpoch - ten.modified->secondsSinceEpoch),
                48 * 3600.0, 5.0);
    // For a folder the test asks for a time alone and lays down nothing about its size.
    EXPECT_TRUE(facts.factsOf(folder, "Jazz").modified.has_value());
    // A name that is not there gives empty facts and no exception, so a listing can go on past a
    // file deleted in the meantime.
    const EntryFacts gone = facts.factsOf(folder, "gone.txt");
    EXPECT_FALSE(gone.size.has_value());
    EXPECT_FALSE(gone.modified.has_value());
}

#ifndef _WIN32
TEST(FileSystemFacts, OffsetsFollowTheZone)
{
    const char* saved = std::getenv("TZ");
    // The value is copied because setenv may invalidate what getenv returned. After this, `saved`
    // serves only to tell a TZ that was unset from one that was set.
    const std::string before = saved ? saved : "";
    // POSIX zone strings count westwards, so JST-9 lies nine hours east of Greenwich and the
    // offset comes out as plus 32,400 seconds.
    setenv("TZ", "JST-9", 1);
    // Makes the C library take up the new TZ before the offset is asked for.
    tzset();
    EXPECT_EQ(localUtcOffset(1797748476), 9 * 3600);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(localUtcOffset(1797748476), 0);
    // The environment belongs to the whole process, so the old zone is put back, or TZ removed if
    // there was none, before other tests run.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
#endif
