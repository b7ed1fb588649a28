/*
 * Covers the stored form of FormatSettings, key=value lines written by encodeFormatSettings and
 * read by decodeFormatSettings. Settings must survive the trip unchanged, and a value that cannot
 * be used falls back to its default while the other lines are still read.
 */
#include "core/format_settings.h"
#include "core/utf.h"

#include <gtest/gtest.h>

using namespace sorvanta;

namespace {

// Fills the template text and its parsed line from the same source. The text must be a valid
// template, or std::get throws.
FormatSettings templated(std::u16string_view text)
{
    FormatSettings s;
    s.format.preset = FormatPreset::Template;
    s.format.templateText = text;
    s.format.line = std::get<LineTemplate>(parseLineTemplate(text));
    return s;
}

// Compares member by member, so a failure shows which one differs. The tree is not compared here;
// the sub-folder test checks it separately.
void expectSame(const FormatSettings& a, const FormatSettings& b)
{
    EXPECT_EQ(a.format.preset, b.format.preset);
    EXPECT_EQ(a.format.templateText, b.format.templateText);
    EXPECT_EQ(a.format.line, b.format.line);
    EXPECT_EQ(a.format.sort, b.format.sort);
    EXPECT_EQ(a.exportChoice, b.exportChoice);
}

} // namespace

TEST(FormatSettings, WritesEveryChoiceAndReadsItBack)
{
    FormatSettings s = templated(u"{n:3}\t{name} = {size:h}");
    s.format.sort = {SortKey::Time, true};
    s.exportChoice = {ExportEncoding::ShiftJis, LineEnd::Lf};
    const std::u16string text = encodeFormatSettings(s);
    // Pins the key order as well as the values. The template itself holds an =, so a line has to
    // be split at its first = only.
    EXPECT_EQ(utf16ToUtf8(text),
              "preset=template\r\ntemplate={n:3}\t{name} = {size:h}\r\nsort=time\r\nreverse=1\r\n"
              "encoding=shift_jis\r\nline-end=lf\r\n");
    expectSame(decodeFormatSettings(text), s);
    EXPECT_FALSE(s.isDefault());
    EXPECT_TRUE(FormatSettings{}.isDefault());
    expectSame(decodeFormatSettings(encodeFormatSettings(FormatSettings{})), FormatSettings{});
}

TEST(FormatSettings, DamageFallsBackKeyByKey)
{
    struct Row {
        const char* name;
        std::u16string_view text;
        FormatPreset preset;
        SortOrder sort;
        ExportChoice choice;
    };
    // Lines may end in CRLF or LF. The Template preset needs a template that parses; without one
    // it falls back to Plain, yet reverse=1 in the same text still counts.
    const Row rows[] = {
        {"empty file", u"", FormatPreset::Plain, {}, {}},
        {"LF only, unknown keys",
         u"preset=csv\nsize=big\nsort=size\n",
         FormatPreset::Csv,
         {SortKey::Size, false},
         {}},
        {"unknown values",
         u"preset=xml\r\nsort=date\r\nencoding=latin1\r\nline-end=cr\r\n",
         FormatPreset::Plain,
         {},
         {}},
        {"a template that no longer parses",
         u"preset=template\r\ntemplate={nmae}\r\nreverse=1\r\n",
         FormatPreset::Plain,
         {SortKey::Name, true},
         {}},
        {"a template with no template line", u"preset=template\r\n", FormatPreset::Plain, {}, {}},
        {"lines without '='",
         u"garbage\r\nencoding=utf-16le\r\n",
         FormatPreset::Plain,
         {},
         {ExportEncoding::Utf16LeWithMark, LineEnd::CrLf}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FormatSettings s = decodeFormatSettings(row.text);
        EXPECT_EQ(s.format.preset, row.preset);
        EXPECT_EQ(s.format.sort, row.sort);
        EXPECT_EQ(s.exportChoice, row.choice);
    }
}

TEST(FormatSettings, KeepsTheSubFolderChoicesOnlyOnceChosen)
{
    FormatSettings s;
    s.tree.depth = 2;
    s.tree.exclusions = u"node_modules;*.tmp";
    s.tree.followLinks = true;
    EXPECT_FALSE(s.isDefault());
    // A changed tree adds the five keys from depth to one-file-system. With the default tree they
    // are absent, as the exact text in the first test shows.
    const std::u16string text = encodeFormatSettings(s);
    EXPECT_EQ(utf16ToUtf8(text),
              "preset=plain\r\nsort=name\r\nreverse=0\r\nencoding=auto\r\nline-end=crlf\r\n"
              "depth=2\r\nexclude=node_modules;*.tmp\r\nhidden=0\r\nfollow=1\r\n"
              "one-file-system=0\r\n");
    EXPECT_EQ(decodeFormatSettings(text).tree, s.tree);

    struct Row {
        const char* name;
        std::u16string_view text;
        int depth;
    };
    // A depth that is refused gives 0, not the nearest limit: 12 is kept, but 99999 and -1 both
    // become 0.
    const Row rows[] = {
        {"a depth", u"depth=12", 12},    {"negative", u"depth=-1", 0}, {"not a number", u"depth=two", 0},
        {"too deep", u"depth=99999", 0}, {"empty", u"depth=", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decodeFormatSettings(row.text).tree.depth, row.depth);
    }
}
