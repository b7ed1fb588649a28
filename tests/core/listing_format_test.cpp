/*
 * Runs formattedListing over a small fixed folder and compares the whole text for presets,
 * templates, sort orders and options. Sizes and times come through an EntryFactSource, here a map
 * that counts its calls, so the tests see both what reached a line and how often the source was
 * asked. Other tests hold the Plain layout to buildListing's text, read the CSV back into fields,
 * and query a folder of 50000 entries from several threads.
 */
#include "core/listing_format.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <vector>

using namespace sorvanta;

namespace {

// Sizes and times by name, counting what it is asked.
class CountingFacts : public EntryFactSource {
public:
    std::map<std::string, EntryFacts> facts;
    // Mutable because factsOf is const. A plain int suits calls from one thread only; the
    // large-folder test counts with an atomic.
    mutable int calls = 0;
    // Looks up the native 8-bit name, after checking that it was given the native folder and not
    // the displayed /m. A name missing from the map gets an empty EntryFacts, not a failure.
    EntryFacts factsOf(std::string_view folder, std::string_view name) const override
    {
        ++calls;
        EXPECT_EQ(folder, "/native/m");
        const auto it = facts.find(std::string(name));
        return it == facts.end() ? EntryFacts{} : it->second;
    }
};

constexpr std::int32_t kTokyo = 9 * 3600;

// In natural order, as the engine hands them on.
const std::vector<std::u16string_view> kFiles = {u"a,b.mp3", u"b\"q\".mp3", u"c\td.wav", u"README",
                                                 u"曲.flac"};

CountingFacts fixtureFacts()
{
    CountingFacts f;
    f.facts["a,b.mp3"] = {300, EntryTime{1797748476, kTokyo}};
    f.facts["b\"q\".mp3"] = {100, EntryTime{1797748476 - 86400, kTokyo}};
    f.facts["c\td.wav"] = {2048, EntryTime{1797748476 + 60, kTokyo}};
    f.facts["README"] = {100, EntryTime{1797748476 - 3600, kTokyo}};
    f.facts["曲.flac"] = {0, EntryTime{1797748476, kTokyo}};
    return f;
}

// The folder goes in twice: /m is the text shown in lines, /native/m the path handed to factsOf.
FormatInput input(const ListingOptions& options = {})
{
    return {u"/m", "/native/m", ListingMode::Files, kFiles, options};
}

// Sets the parsed line along with the text, so the text must be a valid template, or std::get
// throws.
ListingFormat withTemplate(std::u16string_view text)
{
    ListingFormat format;
    format.preset = FormatPreset::Template;
    format.templateText = text;
    format.line = std::get<LineTemplate>(parseLineTemplate(text));
    return format;
}

ListingFormat preset(FormatPreset p, SortOrder sort = {})
{
    ListingFormat format;
    format.preset = p;
    format.sort = sort;
    return format;
}

std::string formatted(const ListingFormat& format, const ListingOptions& options = {})
{
    const CountingFacts facts = fixtureFacts();
    return utf16ToUtf8(formattedListing(input(options), format, &facts));
}

// A small RFC 4180 reader: the fields of each record.
std::vector<std::vector<std::string>> readCsv(const std::string& text)
{
    // Starts with one record of one empty field, so there is a place for the first character. Each
    // CRLF outside quotes opens the next record at once, so text ending in CRLF would yield an
    // extra record with one empty field.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Within quotes, a doubled quote stands for one and the extra ++i skips its twin,
            // while a single quote ends the quoted part. Commas and line breaks met in between are
            // data.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                records.back().back() += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                records.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            records.back().back() += c;
        }
    }
    return records;
}

} // namespace

TEST(ListingFormat, PresetsAndTemplatesGiveTheirBytes)
{
    ListingOptions numbered;
    numbered.numbered = true;
    ListingOptions fullPath;
    fullPath.fullPath = true;
    // Takes the extension from {name} only. {ext} still prints it, and M3U8 still writes the
    // complete file name, because that line has to locate the file.
    ListingOptions noExtension;
    noExtension.withExtension = false;
    struct Row {
        const char* name;
        ListingFormat format;
        ListingOptions options;
        std::string expected;
    };
    // Sorting comes before numbering, so 曲.flac is number 1 in the reversed listing. Lines are
    // joined by CRLF with none after the last. TSV writes a tab in a name as \t, whereas CSV
    // leaves it raw and quotes only the fields with a comma or a quote in this table. #EXTINF
    // carries the stem and the line below it the name or full path.
    const Row rows[] = {
        {"plain with a sort keeps the plain line", preset(FormatPreset::Plain, {SortKey::Name, true}),
         numbered, "1 曲.flac\r\n2 README\r\n3 c\td.wav\r\n4 b\"q\".mp3\r\n5 a,b.mp3"},
        {"numbered template",
         withTemplate(u"{n:3}. {name}"),
         {},
         "001. a,b.mp3\r\n002. b\"q\".mp3\r\n003. c\td.wav\r\n004. README\r\n005. 曲.flac"},
        {"{n} is empty while unnumbered",
         withTemplate(u"[{n}]{stem}"),
         {},
         "[]a,b\r\n[]b\"q\"\r\n[]c\td\r\n[]README\r\n[]曲"},
        {"{name} follows the options", withTemplate(u"{name}|{ext}"), noExtension,
         "a,b|mp3\r\nb\"q\"|mp3\r\nc\td|wav\r\nREADME|\r\n曲|flac"},
        {"{name} carries the full path", withTemplate(u"{name}"), fullPath,
         "/m/a,b.mp3\r\n/m/b\"q\".mp3\r\n/m/c\td.wav\r\n/m/README\r\n/m/曲.flac"},
        {"sizes and times",
         withTemplate(u"{size:h} {mtime:%m-%d %H:%M} {stem}"),
         {},
         "300 B 12-20 15:34 a,b\r\n100 B 12-19 15:34 b\"q\"\r\n2.0 KB 12-20 15:35 c\td\r\n"
         "100 B 12-20 14:34 README\r\n0 B 12-20 15:34 曲"},
        {"tsv", preset(FormatPreset::Tsv), fullPath,
         "name\tsize\tmodified\r\n"
         "/m/a,b.mp3\t300\t2026-12-20T15:34:36+09:00\r\n"
         "/m/b\"q\".mp3\t100\t2026-12-19T15:34:36+09:00\r\n"
         "/m/c\\td.wav\t2048\t2026-12-20T15:35:36+09:00\r\n"
         "/m/README\t100\t2026-12-20T14:34:36+09:00\r\n"
         "/m/曲.flac\t0\t2026-12-20T15:34:36+09:00"},
        {"csv",
         preset(FormatPreset::Csv),
         {},
         "name,size,modified\r\n"
         "\"a,b.mp3\",300,2026-12-20T15:34:36+09:00\r\n"
         "\"b\"\"q\"\".mp3\",100,2026-12-19T15:34:36+09:00\r\n"
         "c\td.wav,2048,2026-12-20T15:35:36+09:00\r\n"
         "README,100,2026-12-20T14:34:36+09:00\r\n"
         "曲.flac,0,2026-12-20T15:34:36+09:00"},
        {"markdown",
         preset(FormatPreset::Markdown),
         {},
         "- a,b.mp3\r\n- b\"q\".mp3\r\n- c\td.wav\r\n- README\r\n- 曲.flac"},
        {"m3u8 with file names", preset(FormatPreset::M3u8, {SortKey::Size, false}), noExtension,
         "#EXTM3U\r\n#EXTINF:-1,曲\r\n曲.flac\r\n#EXTINF:-1,b\"q\"\r\nb\"q\".mp3\r\n"
         "#EXTINF:-1,README\r\nREADME\r\n#EXTINF:-1,a,b\r\na,b.mp3\r\n#EXTINF:-1,c\td\r\nc\td.wav"},
        {"m3u8 with full paths", preset(FormatPreset::M3u8), fullPath,
         "#EXTM3U\r\n#EXTINF:-1,a,b\r\n/m/a,b.mp3\r\n#EXTINF:-1,b\"q\"\r\n/m/b\"q\".mp3\r\n"
         "#EXTINF:-1,c\td\r\n/m/c\td.wav\r\n#EXTINF:-1,README\r\n/m/README\r\n#EXTINF:-1,曲\r\n/m/曲.flac"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatted(row.format, row.options), row.expected);
    }
}

TEST(ListingFormat, ThePlainLayoutIsTheListingRulesLine)
{
    const std::vector<std::u16string_view> files = {u"a.mp3", u"b\nc.mp3", u"README", u"曲.flac", u"x.y.z"};
    // Sub-folders arrive as full paths, whereas files arrive as bare names.
    const std::vector<std::u16string_view> folders = {u"/m/Jazz", u"/m/曲"};
    // Runs 2 x 2 x 2 x 3 x 2 = 48 combinations, since the options all shape the same line.
    // buildListing takes both lists along with the mode; formattedListing is handed only the list
    // that belongs to the mode.
    for (const bool numbered : {false, true}) {
        for (const bool fullPath : {false, true}) {
            for (const bool withExtension : {false, true}) {
                for (const std::int16_t cut : {0, 1, 3}) {
                    for (const ListingMode mode : {ListingMode::Files, ListingMode::SubFolders}) {
                        SCOPED_TRACE(testing::Message() << numbered << fullPath << withExtension << cut
                                                        << (mode == ListingMode::Files));
                        const ListingOptions options{numbered, fullPath, withExtension, cut, u'/'};
                        const auto entries = mode == ListingMode::Files ? files : folders;
                        // A null fact source is allowed here because the Plain preset sorted by
                        // name needs neither sizes nor times.
                        EXPECT_EQ(formattedListing({u"/m", "/native/m", mode, entries, options},
                                                   preset(FormatPreset::Plain), nullptr),
                                  buildListing(u"/m", mode, folders, files, options));
                    }
                }
            }
        }
    }
}

TEST(ListingFormat, CsvReadsBackToTheNames)
{
    ListingOptions fullPath;
    fullPath.fullPath = true;
    // A comma, a quote and a line break are what CSV has to quote. The name with the line break
    // has no entry in the fixture, and its record must still come out with three fields.
    const std::vector<std::u16string_view> files = {u"a,b.mp3", u"b\"q\".mp3", u"line\nbreak.mp3",
                                                    u"曲.flac"};
    const CountingFacts facts = fixtureFacts();
    const std::string csv = utf16ToUtf8(formattedListing(
        {u"/m", "/native/m", ListingMode::Files, files, fullPath}, preset(FormatPreset::Csv), &facts));
    const auto records = readCsv(csv);
    // Must stop on a mismatch, as the indexing below would run past the end. The extra record is
    // the header.
    ASSERT_EQ(records.size(), files.size() + 1);
    EXPECT_EQ(records[0], (std::vector<std::string>{"name", "size", "modified"}));
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(records[i + 1].size(), 3u);
        EXPECT_EQ(records[i + 1][0], "/m/" + utf16ToUtf8(files[i]));
    }
}

TEST(ListingFormat, SortOrdersBreakTiesByNaturalName)
{
    struct Row {
        const char* name;
        SortOrder sort;
        std::string expected;
    };
    // Descending order turns the key around but not the ties: b"q".mp3 stays ahead of README, both
    // 100 bytes, in either direction. A missing extension sorts as the lowest, so README moves
    // from first to last.
    const Row rows[] = {
        {"name", {SortKey::Name, false}, "a,b.mp3|b\"q\".mp3|c\td.wav|README|曲.flac"},
        {"name descending", {SortKey::Name, true}, "曲.flac|README|c\td.wav|b\"q\".mp3|a,b.mp3"},
        {"extension, none first", {SortKey::Extension, false}, "README|曲.flac|a,b.mp3|b\"q\".mp3|c\td.wav"},
        {"extension descending, ties still by name",
         {SortKey::Extension, true},
         "c\td.wav|a,b.mp3|b\"q\".mp3|曲.flac|README"},
        {"size", {SortKey::Size, false}, "曲.flac|b\"q\".mp3|README|a,b.mp3|c\td.wav"},
        {"size descending", {SortKey::Size, true}, "c\td.wav|a,b.mp3|b\"q\".mp3|README|曲.flac"},
        {"time", {SortKey::Time, false}, "b\"q\".mp3|README|a,b.mp3|曲.flac|c\td.wav"},
        {"time descending", {SortKey::Time, true}, "c\td.wav|a,b.mp3|曲.flac|README|b\"q\".mp3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ListingFormat format = withTemplate(u"{name}");
        format.sort = row.sort;
        std::string joined = formatted(format);
        // Searching again from the start is enough to end the loop, because the replacement holds
        // no CRLF.
        for (std::size_t at = joined.find("\r\n"); at != std::string::npos; at = joined.find("\r\n"))
            joined.replace(at, 2, "|");
        EXPECT_EQ(joined, row.expected);
    }
}

TEST(ListingFormat, AsksTheFileSystemOnlyForSizesAndTimes)
{
    struct Row {
        const char* name;
        ListingFormat format;
        int calls;
    };
    // The template needs no facts itself; the sort key alone makes the source be asked.
    ListingFormat byTime = withTemplate(u"{n:2} {name}");
    byTime.sort = {SortKey::Time, false};
    ListingFormat byExtension = preset(FormatPreset::Markdown, {SortKey::Extension, true});
    // Five means one call per file, not per field: TSV prints both size and time and still asks
    // once for each name.
    const Row rows[] = {
        {"plain sorted by name", preset(FormatPreset::Plain, {SortKey::Name, true}), 0},
        {"names, stems, paths", withTemplate(u"{n} {name} {stem} {ext} {path} {folder}"), 0},
        {"markdown by extension", byExtension, 0},
        {"m3u8", preset(FormatPreset::M3u8), 0},
        {"a size field", withTemplate(u"{size}"), 5},
        {"a time field", withTemplate(u"{mtime:%Y}"), 5},
        {"sorted by time", byTime, 5},
        {"tsv", preset(FormatPreset::Tsv), 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CountingFacts facts = fixtureFacts();
        formattedListing(input(), row.format, &facts);
        EXPECT_EQ(facts.calls, row.calls);
        // needsEntryFacts has to foretell from the format alone whether the source was asked.
        EXPECT_EQ(needsEntryFacts(row.format), row.calls != 0);
    }
}

TEST(ListingFormat, SubFoldersAndEmptyListings)
{
    // The cut shortens {name} only: Jazz shows as zz while {stem} and {path} stay whole. A dot in
    // a folder name splits it as in a file name, so Rock.old gives the stem Rock and the extension
    // old.
    const std::vector<std::u16string_view> folders = {u"/m/Jazz", u"/m/Rock.old"};
    ListingOptions cut;
    cut.cutCount = 2;
    const CountingFacts facts = fixtureFacts();
    EXPECT_EQ(utf16ToUtf8(formattedListing({u"/m", "/native/m", ListingMode::SubFolders, folders, cut},
                                           withTemplate(u"{name};{stem};{ext};{path}"), &facts)),
              "zz;Jazz;;/m/Jazz\r\nck.old;Rock;old;/m/Rock.old");
    // With no entries the CSV header still appears, while a template yields no text at all.
    EXPECT_EQ(utf16ToUtf8(formattedListing({u"/m", "/native/m", ListingMode::Files, {}, {}},
                                           preset(FormatPreset::Csv), &facts)),
              "name,size,modified");
    EXPECT_EQ(
        formattedListing({u"/m", "/native/m", ListingMode::Files, {}, {}}, withTemplate(u"{name}"), &facts),
        u"");
}

TEST(ListingFormat, NamesRoundTrip)
{
    for (FormatPreset p : {FormatPreset::Plain, FormatPreset::Template, FormatPreset::Tsv, FormatPreset::Csv,
                           FormatPreset::Markdown, FormatPreset::M3u8}) {
        SCOPED_TRACE(utf16ToUtf8(presetName(p)));
        EXPECT_EQ(presetNamed(presetName(p)), p);
    }
    for (SortKey k : {SortKey::Name, SortKey::Extension, SortKey::Size, SortKey::Time})
        EXPECT_EQ(sortKeyNamed(sortKeyName(k)), k);
    // Names are matched with their case, and the time key goes by time, not date.
    EXPECT_EQ(presetNamed(u"TSV"), std::nullopt);
    EXPECT_EQ(sortKeyNamed(u"date"), std::nullopt);
}

TEST(ListingFormat, ALargeFolderIsAskedFromSeveralThreadsEachEntryOnce)
{
    // The size is the number in the name, so a size sort shows whether every
    // answer reached its own entry.
    class NumberedFacts : public EntryFactSource {
    public:
        // Atomic because several threads may be inside factsOf at once.
        mutable std::atomic<int> calls{0};
        EntryFacts factsOf(std::string_view, std::string_view name) const override
        {
            ++calls;
            return {std::stoull(std::string(name)), std::nullopt};
        }
    };
    constexpr int kCount = 50000;
    std::vector<std::u16string> names;
    for (int i = 0; i < kCount; ++i) {
        // Gives every number from 0 to 49999 once, in mixed order, because 7919 shares no factor
        // with 50000. The largest product, 49999 x 7919 = 395942081, still fits a 32-bit int.
        const std::string n = std::to_string((i * 7919) % kCount);
        names.emplace_back(n.begin(), n.end());
    }
    // The views point into names, so that vector must stay unchanged until the listing is built.
    const std::vector<std::u16string_view> views(names.begin(), names.end());
    ListingFormat format = withTemplate(u"{size}");
    format.sort = {SortKey::Size, false};
    const NumberedFacts facts;
    const std::u16string text =
        formattedListing({u"/m", "/native/m", ListingMode::Files, views, {}}, format, &facts);
    // The size serves both the sort and the field, so asking again for the second use would double
    // this count.
    EXPECT_EQ(facts.calls.load(), kCount);
    // A lost or repeated answer would leave a gap or a duplicate in the run from 0 to 49999. Sizes
    // compare as numbers, so 2 comes before 10.
    std::u16string expected;
    for (int i = 0; i < kCount; ++i) {
        if (i != 0)
            expected += u"\r\n";
        const std::string n = std::to_string(i);
        expected += std::u16string(n.begin(), n.end());
    }
    EXPECT_EQ(text, expected);
}
