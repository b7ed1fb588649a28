// The parser as a shell user meets it: Qt's own window options, letter case
// in the type names, options that cannot go together, and a help that fits
// a terminal of 80 columns.
#include "cli/command_line.h"
#include "cli/help_text.h"
#include "cli/standard_output.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace sorvanta;

namespace {

// Puts a program name where argv[0] would be, so the rows list just what a user types after it.
CommandLine parsed(const QStringList& arguments)
{
    return parseCommandLine(QStringList{QStringLiteral("sorvanta")} + arguments);
}

} // namespace

// The start path shows whether an option's value was taken along with it: were "fusion" left over
// in the first row, it would turn up as the folder to open. After "--" even "-reverse" has to be
// read as a path.
TEST(CommandLine, QtsOwnOptionsGoToTheWindow)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* startPath; // nullptr: none
    } rows[] = {
        {"a style and its value", {"-style", "fusion"}, nullptr},
        {"a style given with =", {"-style=fusion", "/srv"}, "/srv"},
        {"two dashes, as Qt takes them too", {"--style", "fusion", "/srv"}, "/srv"},
        {"the platform and reverse", {"-platform", "offscreen", "-reverse", "/srv"}, "/srv"},
        {"a folder between them",
         {"-platformtheme", "gtk3", "/srv", "-qwindowgeometry", "640x480+0+0"},
         "/srv"},
        {"a path named as an option after --", {"--", "-reverse"}, "-reverse"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine commandLine = parsed(row.arguments);
        // A wrong action ends the whole test here, with the parser's own message, since the start
        // path means nothing without it.
        ASSERT_EQ(commandLine.action, CommandLine::Action::Window) << commandLine.error.toStdString();
        if (row.startPath) {
            EXPECT_EQ(commandLine.startPath, QByteArray(row.startPath));
        } else {
            EXPECT_FALSE(commandLine.startPath);
        }
    }
    // An option of neither is still an error.
    EXPECT_EQ(parsed({"-stile", "fusion"}).action, CommandLine::Action::UsageError);
}

// The defaults in Row are what a plain --list should give, type group 1 and the native entry end,
// so a row spells out just what its options change. The refused rows pair options that clash,
// while a cut of 0 beside --full-path must still pass because it cuts nothing.
TEST(CommandLine, ListingOptions)
{
    struct Row {
        const char* name;
        QStringList arguments;
        CommandLine::Action action;
        std::size_t typeGroup = 1;
        EntryEnd end = kNativeEntryEnd;
        bool withList = true;
    } rows[] = {
        {"an ASCII type name in capitals", {"--type", "Music"}, CommandLine::Action::List, 1},
        {"all capitals", {"--type", "PICTURES"}, CommandLine::Action::List, 0},
        {"a Japanese caption", {"--type", "すべて"}, CommandLine::Action::List, 5},
        {"LF", {"--lf"}, CommandLine::Action::List, 1, EntryEnd::LineFeed},
        {"CR LF", {"--crlf"}, CommandLine::Action::List, 1, EntryEnd::CarriageReturnLineFeed},
        {"NUL, short", {"-0"}, CommandLine::Action::List, 1, EntryEnd::Nul},
        {"NUL, long", {"--null"}, CommandLine::Action::List, 1, EntryEnd::Nul},
        {"a cut of 0 with the path", {"--full-path", "--cut", "0"}, CommandLine::Action::List},
        {"a cut with the path", {"--full-path", "--cut", "-1"}, CommandLine::Action::UsageError},
        {"NUL and LF", {"-0", "--lf"}, CommandLine::Action::UsageError},
        {"CR LF into a file", {"--crlf", "--output", "x.txt"}, CommandLine::Action::UsageError},
        {"NUL without --list", {"-0"}, CommandLine::Action::UsageError, 1, kNativeEntryEnd, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList arguments = row.arguments;
        // The last row goes without --list, to show that -0 alone is refused.
        if (row.withList)
            arguments.prepend(QStringLiteral("--list"));
        arguments << QStringLiteral("/srv");
        // Turns each UTF-8 byte into one character, the form in which the test hands arguments to
        // the parser. The three kana of すべて become nine characters; ASCII arguments stay as they
        // are.
        for (QString& argument : arguments)
            argument = QString::fromLatin1(argument.toUtf8());
        const CommandLine commandLine = parsed(arguments);
        ASSERT_EQ(commandLine.action, row.action) << commandLine.error.toStdString();
        // A refused command line has no list settings worth comparing.
        if (row.action != CommandLine::Action::List)
            continue;
        EXPECT_EQ(commandLine.list.typeGroup, row.typeGroup);
        EXPECT_EQ(commandLine.list.entryEnd, row.end);
    }
}

// Runs the built program rather than the help function, so the text is measured as it reaches
// standard output.
TEST(HelpText, FitsEightyColumnsAndNamesEveryOption)
{
    QProcess process;
    process.start(QStringLiteral(SORVANTA_BINARY), {QStringLiteral("--help")});
    // False when the program cannot start as well as when it runs past 30 seconds.
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    // Columns are counted, not characters, because the Japanese captions take two each. The empty
    // piece after a final line break has width 0 and passes.
    for (const QString& line : help.split(u'\n'))
        EXPECT_LE(displayWidth(line), kHelpColumns) << line.toStdString();
    for (const char* option : {"--list", "--folders", "--type", "--numbered", "--full-path", "--no-extension",
                               "--cut", "--lf", "--crlf", "-0, --null", "--output", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // The caption is found only if the Japanese text left the program as valid UTF-8.
    EXPECT_TRUE(help.contains(QStringLiteral("任意字数カット")));
}

// Widths add up character by character: 拡張子(無) is three kanji at 2, two parentheses at 1 and one
// more kanji at 2, so 10. The combining mark adds nothing to its か, and half-width katakana count
// 1 each.
TEST(HelpText, CountsWideCharactersAsTwoColumns)
{
    struct Row {
        const char* name;
        const char16_t* text;
        int width;
    } rows[] = {
        {"ASCII", u"--numbered", 10},
        {"kana and kanji", u"任意字数カット", 14},
        {"kanji between ASCII parentheses", u"拡張子(無)", 10},
        {"full-width Latin", u"ＡＢＣ", 6},
        {"a combining voiced mark", u"か\u3099", 2},
        {"half-width katakana", u"ｶﾀｶﾅ", 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(displayWidth(QString::fromUtf16(row.text)), row.width);
    }
    // The limit of 20 falls where the two ways of counting differ: "画像 (pictures), 圧縮" is 17
    // characters but 21 columns, so wrapping by characters would overrun.
    const QStringList lines =
        wrappedLines(QStringLiteral("画像 (pictures), 圧縮 (archives), 動画 (video)"), 20);
    for (const QString& line : lines)
        EXPECT_LE(displayWidth(line), 20) << line.toStdString();
    // Joining with single spaces restores the input, so lines may break only at a space and no
    // word may be lost or split.
    EXPECT_EQ(lines.join(u' '), QStringLiteral("画像 (pictures), 圧縮 (archives), 動画 (video)"));
}

// File names are arbitrary bytes, so the conversion to UTF-16 has to be reversible even for
// malformed UTF-8. The unit counts pin how: valid sequences decode normally, the four-byte
// character giving a surrogate pair and so 2 + 4 = 6 with ".mp3", while each byte of a malformed
// sequence becomes one unit, as in 3 for the encoded surrogate.
TEST(StandardOutput, EveryByteSurvivesTheListingsText)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool keepLineBreaks;
        std::size_t units; // UTF-16 units, the listing rule's characters
    } rows[] = {
        {"ASCII", "track 1.mp3", false, 11},
        {"UTF-8", "さくら.mp3", false, 7},
        {"a four-byte character", "\xF0\x9F\x8E\xB5.mp3", false, 6},
        {"Latin-1 bytes", "caf\xe9.mp3", false, 8},
        {"a cut-off sequence", "\xe3\x81.mp3", false, 6},
        {"an encoded surrogate", "\xed\xa0\x80", false, 3},
        {"an overlong slash", "\xc0\xaf", false, 2},
        {"line breaks escaped", "a\r\nb", true, 4},
        {"line breaks as they are", "a\r\nb", false, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string text = bytePreservingText(row.bytes, row.keepLineBreaks);
        EXPECT_EQ(text.size(), row.units);
        EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
        // With the flag set, CR and LF must each be replaced by one other unit: the text still has
        // 4 units but holds no line break.
        if (row.keepLineBreaks) {
            EXPECT_EQ(text.find_first_of(u"\r\n"), std::u16string::npos);
        }
        EXPECT_EQ(bytesOfPreservingText(text), row.bytes);
    }
}
