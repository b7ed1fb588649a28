/*
 * Exercises the template language for listing lines. parseLineTemplate turns text into a
 * LineTemplate or a TemplateError, and renderLine appends one entry's values to a string under an
 * escaping rule. The values come from a filled-in EntryRecord, and needsSizes and needsTimes tell
 * beforehand which of them have to be fetched.
 */
#include "core/line_template.h"
#include "core/utf.h"

#include <gtest/gtest.h>

using namespace sorvanta;

namespace {

// Parses and renders in one step. A parse error comes back as text naming the field, so a wrong
// template shows up as a readable mismatch instead of an exception.
std::string rendered(std::u16string_view text, const EntryRecord& entry,
                     FieldEscape escape = FieldEscape::None)
{
    const auto parsed = parseLineTemplate(text);
    if (const auto* error = std::get_if<TemplateError>(&parsed))
        return "error: " + utf16ToUtf8(error->field);
    std::u16string out;
    renderLine(out, std::get<LineTemplate>(parsed), entry, escape);
    return utf16ToUtf8(out);
}

// A numberWidth of 2 makes position 7 print as 07. {name} prints name as it stands, here the full
// path, while {stem} and {ext} come from fileName.
EntryRecord songRecord()
{
    EntryRecord entry;
    entry.position = 7;
    entry.numberWidth = 2;
    entry.numbered = true;
    entry.name = u"/music/Jazz/song.live.mp3";
    entry.fileName = u"song.live.mp3";
    entry.path = u"/music/Jazz/song.live.mp3";
    entry.folder = u"/music/Jazz";
    // Divided by 1048576 this is just under 3.4, so the human size relies on rounding; cutting off
    // the digits would give 3.3.
    entry.size = 3565158; // 3.4 MB
    // 2026-12-20T06:34:36Z, shown in +09:00
    entry.modified = EntryTime{1797748476, 9 * 3600};
    return entry;
}

} // namespace

TEST(LineTemplate, FieldsRenderTheirValues)
{
    struct Row {
        const char* name;
        std::u16string_view text;
        std::string expected;
    };
    // A width pads with zeros but does not shorten, and it replaces the record's own, so {n:1}
    // prints 7. In {{{n}}} the doubled braces become literal ones around the field. 20 December
    // 2026 is day 334 + 20 = 354 and a Sunday, which %w counts as 0.
    const Row rows[] = {
        {"plain text", u"just text", "just text"},
        {"number as the listing pads it", u"{n}.", "07."},
        {"number padded to three", u"{n:3})", "007)"},
        {"padded number narrower than the value", u"{n:1}", "7"},
        {"name", u"{name}", "/music/Jazz/song.live.mp3"},
        {"stem cuts at the last dot", u"{stem}", "song.live"},
        {"extension without the dot", u"{ext}", "mp3"},
        {"path", u"{path}", "/music/Jazz/song.live.mp3"},
        {"folder", u"{folder}", "/music/Jazz"},
        {"size in bytes", u"{size}", "3565158"},
        {"human size", u"{size:h}", "3.4 MB"},
        {"ISO time with its offset", u"{mtime}", "2026-12-20T15:34:36+09:00"},
        {"strftime codes", u"{mtime:%Y-%m-%d %H:%M}", "2026-12-20 15:34"},
        {"strftime offset", u"{mtime:%z}", "+0900"},
        {"day of the year and weekday", u"{mtime:%j %w}", "354 0"},
        {"escaped braces", u"{{n}} {{{n}}}", "{n} {07}"},
        {"fields side by side", u"{n:2}\t{stem}|{ext}", "07\tsong.live|mp3"},
    };
    const EntryRecord entry = songRecord();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rendered(row.text, entry), row.expected);
    }
}

TEST(LineTemplate, EmptyValuesWhereTheEntryHasNone)
{
    EntryRecord entry = songRecord();
    // Only the bare {n} goes empty without numbering; {n:2} asks for a width itself and still
    // prints 07.
    entry.numbered = false;
    entry.fileName = u"README";
    entry.size.reset();
    entry.modified.reset();
    EXPECT_EQ(rendered(u"[{n}][{n:2}][{ext}][{stem}][{size}][{size:h}][{mtime}]", entry),
              "[][07][][README][][][]");
}

TEST(LineTemplate, HumanSizes)
{
    struct Row {
        std::uint64_t bytes;
        std::string expected;
    };
    // Units step by 1024, with one decimal from KB upwards. TB is the last unit, so larger sizes
    // just grow in number.
    const Row rows[] = {
        {0, "0 B"},          {1023, "1023 B"},       {1024, "1.0 KB"},       {1536, "1.5 KB"},
        {3565158, "3.4 MB"}, {5ull << 30, "5.0 GB"}, {3ull << 40, "3.0 TB"}, {5000ull << 40, "5000.0 TB"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(utf16ToUtf8(humanSize(row.bytes)), row.expected);
    }
}

TEST(LineTemplate, TimesAcrossOffsetsAndDates)
{
    struct Row {
        const char* name;
        EntryTime time;
        std::string expected;
    };
    // The offset is applied before the date is worked out, so second 0 at -05:00 falls on 31
    // December 1969.
    const Row rows[] = {
        {"epoch in UTC", {0, 0}, "1970-01-01T00:00:00+00:00"},
        {"a negative offset crosses the day", {0, -5 * 3600}, "1969-12-31T19:00:00-05:00"},
        {"half-hour offset", {1797748476, 5 * 3600 + 1800}, "2026-12-20T12:04:36+05:30"},
        {"leap day", {951782400, 0}, "2000-02-29T00:00:00+00:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf16ToUtf8(formattedTime(row.time, u"")), row.expected);
    }
}

TEST(LineTemplate, BadFieldsAreNamed)
{
    struct Row {
        const char* name;
        std::u16string_view text;
        std::u16string_view field;
    };
    // The reported field runs from its opening brace to the closing one, or stops before a second
    // opening brace or at the end of the text: {na{me} gives {na. An empty template has no field
    // to name but still gives a reason.
    const Row rows[] = {
        {"no template at all", u"", u""},
        {"unknown field", u"{n} {nmae}", u"{nmae}"},
        {"empty field", u"a{}b", u"{}"},
        {"width not a number", u"{n:x}", u"{n:x}"},
        {"width zero", u"{n:0}", u"{n:0}"},
        {"width too large", u"{n:99}", u"{n:99}"},
        {"size option other than h", u"{size:k}", u"{size:k}"},
        {"option on a plain field", u"{name:u}", u"{name:u}"},
        {"unknown strftime code", u"{mtime:%Q}", u"{mtime:%Q}"},
        {"lone percent", u"{mtime:%Y%}", u"{mtime:%Y%}"},
        {"empty time codes", u"{mtime:}", u"{mtime:}"},
        {"unclosed brace", u"{name} {stem", u"{stem"},
        {"brace opened inside a field", u"{na{me}", u"{na"},
        {"lone closing brace", u"a}b", u"}"},
        {"case matters", u"{Name}", u"{Name}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto parsed = parseLineTemplate(row.text);
        ASSERT_TRUE(std::holds_alternative<TemplateError>(parsed));
        EXPECT_EQ(std::get<TemplateError>(parsed).field, row.field);
        EXPECT_FALSE(std::get<TemplateError>(parsed).reason.empty());
    }
}

TEST(LineTemplate, FieldValuesAreEscapedButLiteralsAreNot)
{
    EntryRecord entry = songRecord();
    entry.name = u"a,\"b\"\tc\nd";
    struct Row {
        const char* name;
        FieldEscape escape;
        std::string expected;
    };
    // Even without escaping, the newline becomes U+FFFD (EF BF BD), as a raw one would break the
    // entry over two lines. The string literal is split after BD because the hex escape would
    // otherwise take in the d that follows.
    const Row rows[] = {
        {"none keeps one line", FieldEscape::None,
         "<a,\"b\"\tc\xEF\xBF\xBD"
         "d>"},
        {"tsv", FieldEscape::Tsv, "<a,\"b\"\\tc\\nd>"},
        {"csv quotes and doubles", FieldEscape::Csv, "<\"a,\"\"b\"\"\tc\nd\">"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rendered(u"<{name}>", entry, row.escape), row.expected);
    }
    entry.name = u"*a*_[b]";
    EXPECT_EQ(rendered(u"- {name}", entry, FieldEscape::Markdown), "- \\*a\\*\\_\\[b\\]");
}

TEST(LineTemplate, KnowsWhenItNeedsTheFileSystem)
{
    const auto names = std::get<LineTemplate>(parseLineTemplate(u"{n} {name} {ext}"));
    EXPECT_FALSE(names.needsSizes());
    EXPECT_FALSE(names.needsTimes());
    const auto sized = std::get<LineTemplate>(parseLineTemplate(u"{size:h}"));
    EXPECT_TRUE(sized.needsSizes());
    EXPECT_FALSE(sized.needsTimes());
    const auto timed = std::get<LineTemplate>(parseLineTemplate(u"{mtime:%Y}"));
    EXPECT_TRUE(timed.needsTimes());
}
