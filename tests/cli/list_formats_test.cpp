// `sorvanta --list` with a format, a sort and an encoding, as the built
// program: every preset's and template's exact bytes over one small real
// folder, each encoding's bytes, and the failures that write nothing.
#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

using namespace sorvanta::test;

namespace {

// The status stays -1 when the program does not start, runs out of time or crashes, so it never
// equals a status that a test expects.
struct RunResult {
    int status = -1;
    QByteArray out, err;
};

// In a zone of its own, so times read the same on every machine.
RunResult runProgram(QStringList arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // In the POSIX form the sign counts westward, so JST-9 is nine hours ahead of UTC, the +09:00
    // of the expected times. It names no entry of a zone database, so none has to be installed.
    env.insert(QStringLiteral("TZ"), QStringLiteral("JST-9"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SORVANTA_BINARY), arguments);
    // Also false when the program could not be started at all.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// 2026-12-20T15:34:36+09:00 plus `minutes`.
void setTime(const std::string& path, int minutes)
{
    // Negative values go back in time: -1440 minutes is one day, giving 2026-12-19T15:34:36+09:00.
    const std::time_t t = 1797748476 + minutes * 60;
    // The first entry is the access time and the second the modification time; both get the same
    // value.
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

} // namespace

// One small folder whose sizes and times are all set by hand, so that whole outputs can be written
// out as literals.
class ListFormatsTest : public ::testing::Test {
protected:
    TempTree tree;
    QString folder;

    void SetUp() override
    {
        // Built with ties in mind: both "live" files have 5 bytes, and a,b.mp3 and 曲.wma have the
        // same time, so sorts by size and by time have to fall back on the name.
        struct File {
            const char* name;
            std::size_t size;
            // Minutes from the base time in setTime. The time is set after the file has been
            // written, as writing would move it to the present.
            int minutes;
        };
        // Music files (the default type group), and one that is not.
        for (const File& f :
             {File{"a,b.mp3", 300, 0}, File{"say \"hi\".mp3", 100, -1440}, File{"tab\there.wav", 2048, 1},
              File{"曲.wma", 0, 0}, File{"10 live.mp3", 5, -60}, File{"2 live.mp3", 5, -61},
              File{"memo.txt", 1, 0}})
            setTime(tree.file(std::string("m/") + f.name, std::string(f.size, 'x')), f.minutes);
        // The one sub-folder, for the row that lists folders and not files.
        tree.dir("m/Jazz");
        folder = q(tree.path("m"));
    }

    std::string read(const std::string& relative) const { return tree.read(relative); }
};

// Each row compares the complete output. --reverse turns the chosen key round but not the ties: by
// size descending, 2 live.mp3 still comes before 10 live.mp3. With the name itself as the key, the
// order of those two does turn.
TEST_F(ListFormatsTest, PresetsTemplatesAndSortsOnStandardOutput)
{
    struct Row {
        const char* name;
        QStringList arguments;
        // Left empty only for the CSV row, whose paths depend on where the temporary folder lies.
        QByteArray expected;
    };
    // In the template row with options, --numbered adds nothing, as {n} is the only number
    // printed. A cut of 1 turns "2 live" into " live" and leaves nothing of 曲. Human sizes switch
    // unit with one decimal, 2048 giving 2.0 KB. TSV writes a tab within a name as \t so that it
    // cannot pass for a column.
    const Row rows[] = {
        {"plain, natural order",
         {},
         "2 live.mp3\n10 live.mp3\na,b.mp3\nsay \"hi\".mp3\ntab\there.wav\n曲.wma\n"},
        {"template with numbers",
         {"--format", "{n:3}) {stem} [{ext}]"},
         "001) 2 live [mp3]\n002) 10 live [mp3]\n003) a,b [mp3]\n004) say \"hi\" [mp3]\n005) tab\there "
         "[wav]\n006) "
         "曲 [wma]\n"},
        {"template honours the listing's options",
         {"--format", "{n}:{name}", "--numbered", "--no-extension", "--cut", "1"},
         "1: live\n2:0 live\n3:,b\n4:ay \"hi\"\n5:ab\there\n6:\n"},
        {"sizes and times",
         {"--format", "{size:h}|{mtime:%d %H:%M}|{name}", "--sort", "time"},
         "100 B|19 15:34|say \"hi\".mp3\n5 B|20 14:33|2 live.mp3\n5 B|20 14:34|10 live.mp3\n300 B|20 "
         "15:34|a,b.mp3\n"
         "0 B|20 15:34|曲.wma\n2.0 KB|20 15:35|tab\there.wav\n"},
        {"size descending, ties by name",
         {"--sort", "size", "--reverse"},
         "tab\there.wav\na,b.mp3\nsay \"hi\".mp3\n2 live.mp3\n10 live.mp3\n曲.wma\n"},
        {"extension",
         {"--sort", "ext"},
         "2 live.mp3\n10 live.mp3\na,b.mp3\nsay \"hi\".mp3\ntab\there.wav\n曲.wma\n"},
        {"name descending",
         {"--reverse"},
         "曲.wma\ntab\there.wav\nsay \"hi\".mp3\na,b.mp3\n10 live.mp3\n2 live.mp3\n"},
        {"tsv",
         {"--preset", "tsv", "--sort", "size"},
         "name\tsize\tmodified\n曲.wma\t0\t2026-12-20T15:34:36+09:00\n2 "
         "live.mp3\t5\t2026-12-20T14:33:36+09:00\n"
         "10 live.mp3\t5\t2026-12-20T14:34:36+09:00\nsay \"hi\".mp3\t100\t2026-12-19T15:34:36+09:00\n"
         "a,b.mp3\t300\t2026-12-20T15:34:36+09:00\ntab\\there.wav\t2048\t2026-12-20T15:35:36+09:00\n"},
        {"csv with CR LF", {"--preset", "csv", "--crlf", "--full-path"}, {}},
        {"markdown",
         {"--preset", "markdown"},
         "- 2 live.mp3\n- 10 live.mp3\n- a,b.mp3\n- say \"hi\".mp3\n- tab\there.wav\n- 曲.wma\n"},
        {"m3u8",
         {"--preset", "m3u8", "--sort", "time", "--reverse"},
         "#EXTM3U\n#EXTINF:-1,tab\there\ntab\there.wav\n#EXTINF:-1,a,b\na,b.mp3\n#EXTINF:-1,曲\n曲.wma\n"
         "#EXTINF:-1,10 live\n10 live.mp3\n#EXTINF:-1,2 live\n2 live.mp3\n#EXTINF:-1,say \"hi\"\nsay "
         "\"hi\".mp3\n"},
        {"sub-folders", {"--folders", "--format", "<{name}>"}, "<Jazz>\n"},
        {"all types by extension",
         {"--type", "all", "--sort", "ext", "--format", "{ext}"},
         "mp3\nmp3\nmp3\nmp3\ntxt\nwav\nwma\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = runProgram(QStringList{"--list", folder} + row.arguments);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QByteArray expected = row.expected;
        if (expected.isEmpty()) { // the CSV row: built from the full path
            const QByteArray p = folder.toUtf8() + '/';
            // A field with a comma or a quote is quoted as a whole, so the opening quote stands
            // before the path and not before the name. Quotes inside are doubled, giving ""hi"". A
            // tab needs no quoting here and stays as it is.
            expected = "name,size,modified\r\n" + p + "2 live.mp3,5,2026-12-20T14:33:36+09:00\r\n" + p +
                       "10 live.mp3,5,2026-12-20T14:34:36+09:00\r\n\"" + p +
                       "a,b.mp3\",300,2026-12-20T15:34:36+09:00\r\n\"" + p +
                       "say \"\"hi\"\".mp3\",100,2026-12-19T15:34:36+09:00\r\n" + p +
                       "tab\there.wav,2048,2026-12-20T15:35:36+09:00\r\n" + p +
                       "曲.wma,0,2026-12-20T15:34:36+09:00\r\n";
        }
        EXPECT_EQ(run.out.toStdString(), expected.toStdString());
    }
}

// Tests --output with the default bytes and with each encoding. Unlike standard output, the file
// ends its lines in CR LF unless --line-end says otherwise.
TEST_F(ListFormatsTest, OutputFileInEachEncodingAndLineEnd)
{
    tree.file("k/①髙～.mp3");
    // This character lies beyond U+FFFF, so UTF-16 needs a surrogate pair for it, and code page
    // 932 does not have it at all.
    tree.file("k/😀.mp3");
    const QString kanji = q(tree.path("k"));
    struct Row {
        const char* name;
        QString folder;
        QStringList arguments;
        // Empty stands for the default listing of the fixture's folder. The shift_jis row leaves
        // it empty too, but is dealt with before the value is used.
        QByteArray expected;
    };
    // The UTF-16 row gives its length, 32, because its zero bytes would end a C string early: 2
    // for the mark, 16 for the first line and 14 for the second. In \0003 the escape takes three
    // octal digits, so the 3 is the one from mp3.
    const Row rows[] = {
        {"nothing chosen: the export's bytes", folder, {}, {}},
        {"utf-8 with LF",
         kanji,
         {"--encoding", "utf-8", "--line-end", "lf"},
         "\xE2\x91\xA0\xE9\xAB\x99\xEF\xBD\x9E.mp3\n\xF0\x9F\x98\x80.mp3\n"},
        {"utf-8 with a mark",
         kanji,
         {"--encoding", "utf-8-bom"},
         "\xEF\xBB\xBF\xE2\x91\xA0\xE9\xAB\x99\xEF\xBD\x9E.mp3\r\n\xF0\x9F\x98\x80.mp3\r\n"},
        {"utf-16le",
         kanji,
         {"--encoding", "utf-16le", "--line-end", "lf"},
         QByteArray("\xFF\xFE\x60\x24\xD9\x9A\x5E\xFF.\0m\0p\0003\0\n\0\x3D\xD8\x00\xDE.\0m\0p\0003\0\n\0",
                    32)},
        {"shift_jis", kanji, {"--encoding", "shift_jis", "--format", "{name}", "--sort", "ext"}, {}},
        {"auto with LF",
         folder,
         {"--encoding", "auto", "--line-end", "lf", "--format", "{n:1}", "--sort", "size"},
         "1\n2\n3\n4\n5\n6\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string out = tree.path("out.txt");
        const RunResult run =
            runProgram(QStringList{"--list", row.folder, "--output", q(out)} + row.arguments);
        // `name` is a char pointer, so it is made a std::string to compare the text and not the
        // address.
        if (std::string(row.name) == "shift_jis") {
            // 😀 is not in code page 932: refused, and nothing written.
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.err.contains("U+1F600")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("\xF0\x9F\x98\x80.mp3")) << run.err.toStdString();
            EXPECT_FALSE(std::filesystem::exists(out));
            // Goes past the checks for success and the removal, as this row leaves no file behind.
            continue;
        }
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        QByteArray expected = row.expected;
        if (expected.isEmpty())
            expected =
                "2 live.mp3\r\n10 live.mp3\r\na,b.mp3\r\nsay \"hi\".mp3\r\ntab\there.wav\r\n曲.wma\r\n";
        EXPECT_EQ(read("out.txt"), expected.toStdString());
        // The next row must start without this file; the shift_jis row could not tell a refused
        // write from a leftover otherwise.
        std::filesystem::remove(out);
    }
}

TEST_F(ListFormatsTest, ShiftJisWritesCodePage932AndRefusesWhatItLacks)
{
    // U+00A5 and U+301C are both missing from code page 932, while ①, 髙 and ～ are in it. The files
    // that cannot be written are removed one at a time, so each run has a known reason to fail
    // until the last one succeeds.
    tree.file("s/①髙～¥.mp3");
    tree.file("s/①髙～.mp3");
    tree.file("s/〜.mp3");
    // Starts with content, so a refused run must leave an existing file as it was and not empty it
    // before finding the bad character.
    const std::string out = tree.file("out.txt", "earlier");
    RunResult run = runProgram({"--list", q(tree.path("s")), "--output", q(out), "--encoding", "shift_jis"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("U+00A5")) << run.err.toStdString();
    EXPECT_EQ(read("out.txt"), "earlier");
    std::filesystem::remove(tree.path("s/①髙～¥.mp3"));
    // With the ¥ file gone, the only character left to refuse is the U+301C of 〜.mp3.
    run = runProgram({"--list", q(tree.path("s")), "--output", q(out), "--encoding", "shift_jis"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("U+301C")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("〜.mp3")) << run.err.toStdString();
    EXPECT_EQ(read("out.txt"), "earlier");
    std::filesystem::remove(tree.path("s/〜.mp3"));
    run = runProgram({"--list", q(tree.path("s")), "--output", q(out), "--encoding", "shift_jis"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The old content is replaced completely, and the line ends in CR LF, the default for a file.
    // The same bytes on standard output below end in LF.
    EXPECT_EQ(read("out.txt"), "\x87\x40\xFB\xFC\x81\x60.mp3\r\n");
    // Standard output takes the encoding too, with its own line ends.
    run = runProgram({"--list", q(tree.path("s")), "--encoding", "shift_jis"});
    EXPECT_EQ(run.out.toStdString(), "\x87\x40\xFB\xFC\x81\x60.mp3\n");
}

// X is only a placeholder for a folder. Status 2 and not 1 shows that the arguments are judged
// before the folder is looked at.
TEST_F(ListFormatsTest, UsageErrorsNameWhatIsWrong)
{
    struct Row {
        const char* name;
        QStringList arguments;
        // A part of standard error that names the very option, field or value at fault, so a
        // general usage text alone would not do.
        const char* message;
    };
    const Row rows[] = {
        {"empty template", {"--list", "X", "--format", ""}, "--format: the template is empty"},
        {"unknown field", {"--list", "X", "--format", "{n} {nmae}"}, "{nmae}"},
        {"bad width", {"--list", "X", "--format", "{n:x}"}, "{n:x}"},
        {"bad time code", {"--list", "X", "--format", "{mtime:%Q}"}, "%Q"},
        {"unclosed brace", {"--list", "X", "--format", "{name"}, "{name"},
        {"unknown preset", {"--list", "X", "--preset", "xml"}, "unknown preset: xml"},
        {"format and preset", {"--list", "X", "--format", "{name}", "--preset", "csv"}, "cannot go together"},
        {"unknown sort", {"--list", "X", "--sort", "date"}, "unknown sort: date"},
        {"unknown encoding", {"--list", "X", "--encoding", "latin1"}, "unknown encoding: latin1"},
        {"line end without output", {"--list", "X", "--line-end", "lf"}, "--line-end goes with --output"},
        {"unknown line end", {"--list", "X", "--output", "o", "--line-end", "cr"}, "unknown line end: cr"},
        {"format without list", {"X", "--format", "{name}"}, "--format goes with --list"},
        {"sort without list", {"X", "--sort", "size"}, "--sort goes with --list"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = runProgram(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(row.message)) << run.err.toStdString();
        // Nothing may reach standard output, so a script that reads it gets no listing from a
        // mistyped command.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(ListFormatsTest, HelpNamesTheOptions)
{
    const RunResult run = runProgram({"--help"});
    // Options are looked for together with their placeholders. {size:h} and shift_jis check that
    // the help also describes template fields and encoding names.
    for (const char* option : {"--format <TEMPLATE>", "--preset <NAME>", "--sort <KEY>", "--reverse",
                               "--encoding <NAME>", "--line-end <END>", "{size:h}", "shift_jis"}) {
        SCOPED_TRACE(option);
        EXPECT_TRUE(run.out.contains(option));
    }
}
