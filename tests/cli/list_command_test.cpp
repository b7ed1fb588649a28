// `sorvanta --list` against the window's own pane: for each combination of
// options, the window is set up by clicks and the command line is run in
// process and as the built program with no display; all three give the same
// lines, standard output with a line end after each, the export file the
// pane's very bytes.
#include "../support/window_fixture.h"
#include "cli/command_line.h"
#include "cli/list_command.h"
#include "core/utf.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// A status of -1 means that the program gave no exit code of its own: it did not start, ran past
// the time limit or crashed. No test expects it, so such a run cannot pass for a normal one.
struct RunResult {
    int status = -1;
    QByteArray out, err;
};

// The built program, started as a script would start it on a machine
// without any display.
RunResult runProgram(const QStringList& arguments, const QString& workingFolder = {},
                     const QString& outputFile = {})
{
    QProcess process;
    // Has to be set before start(). With the output sent to a file, `out` comes back empty and
    // only the status and standard error tell how the run went.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(SORVANTA_BINARY), arguments);
    // False for a program that failed to start as well as for one still running after 30 seconds.
    // In the second case QProcess kills the child when it is destroyed on return.
    if (!process.waitForFinished(30000))
        return {};
    // The exit code is meaningful only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// Holds one folder that the window and the command line both list, so that either side can serve
// as the expected value of the other.
class ListCommandTest : public WindowTest {
protected:
    QString folder;

    void SetUp() override
    {
        WindowTest::SetUp();
        // Enough music files for three-digit numbers, Japanese and odd names,
        // a name that is not UTF-8 and one with a line break in it.
        for (int i = 1; i <= 104; ++i)
            tree.file("曲集/track " + std::to_string(i) + ".mp3");
        // Plain char strings, so that a name such as \xff\xfe.mp3 reaches the disk byte for byte.
        // A QString could not carry these bytes through UTF-8 and back.
        for (const char* name :
             {"さくら.mp3", "ＡＢＣ.wav", "a b  c.mid", "#%&'!.wma", "song.live.mp3", "README", ".hidden.mp3",
              "\xff\xfe.mp3", "line\nbreak.mp3", "写真.jpg", "x.JPG", "圧縮.zip", "memo.txt"})
            tree.file(std::string("曲集/") + name);
        // "10 live" and "2 live" come in a different order by number than by character. One folder
        // name is not UTF-8 and one is hidden.
        for (const char* name : {"Jazz", "ジャズ", "10 live", "2 live", "\xfe dir", ".cache"})
            tree.dir(std::string("曲集/") + name);
        folder = q(tree.path("曲集"));
    }

    // Aims four pixels from the left edge at half height, where an option or check box draws its
    // mark. The middle of a wide control may lie beyond its label.
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }

    // The pane's lines as standard output ends them. A name that is not
    // UTF-8 keeps its bytes there, and the pane shows each such byte as
    // U+FFFD: standard output is compared as the pane decodes names.
    static std::u16string asStandardOutput(const QString& pane, const char* end)
    {
        // A type with no files gives an empty pane and must give no output at all, not a single
        // empty line.
        if (pane.isEmpty())
            return {};
        // The pane has line ends only between its lines, so one is added before the replacement:
        // "a\r\nb" with "\n" becomes "a\nb\n".
        QString lines = pane + QStringLiteral("\r\n");
        lines.replace(QStringLiteral("\r\n"), QString::fromLatin1(end));
        return lines.toStdU16String();
    }
};

// The window is the reference: its text after the clicks is turned into the expected output, then
// compared with listingBytes in this process and with the built program.
TEST_F(ListCommandTest, PrintsThePanesTextForEveryOptionCombination)
{
    // `options` holds the command line's side of a row and the fields after it the same choices as
    // clicks. Fields left at their defaults mean no click, that is the state a new window starts
    // in.
    struct Row {
        const char* name;
        QStringList options;
        bool folders = false;
        const char* typeOption = nullptr; // Option5 to Option10
        bool numbered = false, fullPath = false, withoutExtension = false;
        // Typed into the window's input dialog as text; null means that the dialog is not opened.
        const char* cut = nullptr;
        const char* end = "\n";
    } rows[] = {
        {"the first start's options", {}},
        {"numbered with the folder path", {"--numbered", "--full-path"}, false, nullptr, true, true},
        {"all types without extension",
         {"--type", "すべて", "--no-extension"},
         false,
         "Option10",
         false,
         false,
         true},
        {"an ASCII type name and a cut",
         {"--type", "pictures", "--cut", "2"},
         false,
         "Option5",
         false,
         false,
         false,
         "2"},
        {"a type with no file here", {"--type", "office"}, false, "Option9"},
        {"an ASCII type name in capitals", {"--type", "Music"}, false, "Option6"},
        {"sub-folders numbered with the path",
         {"--folders", "--numbered", "--full-path"},
         true,
         nullptr,
         true,
         true},
        {"sub-folders with a cut past some names",
         {"--folders", "--cut", "4"},
         true,
         nullptr,
         false,
         false,
         false,
         "4"},
        {"a negative cut reaches into the path",
         {"--folders", "--cut", "-3"},
         true,
         nullptr,
         false,
         false,
         false,
         "-3"},
        {"the window drops the path under a cut",
         {"--numbered", "--cut", "1", "--type", "all", "--no-extension"},
         false,
         "Option10",
         true,
         true,
         true,
         "1"},
        {"LF asked for", {"--lf", "--numbered", "--type", "音楽"}, false, "Option6", true},
        {"CR LF asked for",
         {"--crlf", "--folders", "--full-path"},
         true,
         nullptr,
         false,
         true,
         false,
         nullptr,
         "\r\n"},
        {"NUL after every entry",
         {"-0", "--numbered", "--type", "all"},
         false,
         "Option10",
         true,
         false,
         false,
         nullptr,
         ""},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new window because the clicks toggle: a second click on Check1 or
        // Check3 would switch off what an earlier row had switched on.
        open().show();
        list("曲集");
        if (row.folders)
            click(Option3());
        if (row.typeOption)
            click(control<OptionButton>(row.typeOption));
        if (row.numbered)
            click(Check1());
        // The row about the window dropping the path sets this without --full-path among its
        // options. The window accepts the path together with a cut and leaves it out, while the
        // command line refuses the two together.
        if (row.fullPath)
            click(Check3());
        if (row.withoutExtension)
            click(Option2());
        if (row.cut) {
            // The answer has to be waiting before the click, since the click itself asks for it.
            dialogs.inputReplies.push_back(QString::fromLatin1(row.cut));
            click(Command2());
        }
        const QString pane = text();
        // "" stands for the NUL, which a C string cannot hold.
        const std::u16string expected = asStandardOutput(pane, *row.end ? row.end : "\x01");
        // Brings the program's bytes into the form of the pane's text. Bytes that are not UTF-8
        // become U+FFFD in the conversion, as they do in the pane.
        const auto decoded = [&row](const QByteArray& bytes) {
            std::u16string text = utf8ToUtf16(bytes.toStdString());
            // Only for the row that ends entries with NUL. In the other rows a line feed is the
            // end of an entry and has to stay as it is.
            if (!*row.end) {
                std::replace(text.begin(), text.end(), u'\0', u'\x01');
                // Kept between NULs; the pane shows it as U+FFFD.
                std::replace(text.begin(), text.end(), u'\n', u'\uFFFD');
            }
            return text;
        };

        // The parser takes the whole argument list with the program's name in front. runProgram
        // below leaves the name out, as QProcess supplies it.
        QStringList arguments =
            QStringList{QStringLiteral("sorvanta"), QStringLiteral("--list")} + row.options;
        arguments << folder;
        // As argumentTexts hands them over: each byte one character.
        for (QString& argument : arguments)
            argument = QString::fromLatin1(argument.toUtf8());
        const CommandLine commandLine = parseCommandLine(arguments);
        // commandLine.list is of use only when the action is List, so a parse error ends the test
        // here with its message.
        ASSERT_EQ(commandLine.action, CommandLine::Action::List) << commandLine.error.toStdString();
        const Outcome<std::string> bytes = listingBytes(commandLine.list, platform->seams());
        ASSERT_TRUE(bytes) << bytes.reason;
        EXPECT_EQ(decoded(QByteArray::fromStdString(*bytes.value)), expected);

        // Here the arguments are ordinary text and QProcess encodes them for the child, so the
        // built program's own reading of its arguments is tested too.
        const RunResult run =
            runProgram(QStringList{QStringLiteral("--list")} + row.options + QStringList{folder});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(decoded(run.out), expected);
        // Compared with nothing at all, so even a harmless warning on standard error fails the
        // row.
        EXPECT_EQ(run.err, QByteArray());

        form->session().shutDown();
        form.reset();
    }
}

TEST_F(ListCommandTest, OutputFileHoldsTheExportsBytes)
{
    // Written beside the listed folder, not into it.
    const QString output = q(tree.path("listing.txt"));
    const RunResult run = runProgram(
        {QStringLiteral("--list"), QStringLiteral("--numbered"), QStringLiteral("--output"), output, folder});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray());

    open().show();
    list("曲集");
    click(Check1());
    click(Command1()); // その場: <folder>/<folder name>.txt
    const std::string exported = tree.read("曲集/曲集.txt");
    // Two empty strings would be equal as well, so the comparison below means something only when
    // the export has content.
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(tree.read("listing.txt"), exported);

    // "-" is standard output, which then gets the export's bytes too.
    const RunResult toStandardOutput = runProgram({QStringLiteral("--list"), QStringLiteral("--numbered"),
                                                   QStringLiteral("--output"), QStringLiteral("-"), folder});
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err.toStdString();
    EXPECT_EQ(toStandardOutput.out.toStdString(), exported);
    EXPECT_FALSE(std::filesystem::exists(tree.path("-")));
}

// Given a file, the command lists the whole folder around it and not that file alone.
TEST_F(ListCommandTest, AFileListsItsFolder)
{
    const RunResult folderListed =
        runProgram({QStringLiteral("--list"), QStringLiteral("--full-path"), folder});
    const RunResult fileListed = runProgram(
        {QStringLiteral("--list"), QStringLiteral("--full-path"), q(tree.path("曲集/さくら.mp3"))});
    EXPECT_EQ(fileListed.status, 0) << fileListed.err.toStdString();
    // Two failed runs would also agree, with no output on either side; the status and the path
    // looked for below rule that out.
    EXPECT_EQ(fileListed.out, folderListed.out);
    EXPECT_TRUE(fileListed.out.contains((folder + QStringLiteral("/さくら.mp3\n")).toUtf8()));
}

// Names keep their bytes on standard output, so that a path printed there
// opens when it is handed back; the pane and the export are as before.
TEST_F(ListCommandTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    tree.file("曲集/\xfe\xff.mp3"); // shows as the same two U+FFFD as \xff\xfe.mp3
    tree.file("曲集/\xfdX.mp3");    // shows as the next one's own U+FFFD
    tree.file("曲集/\xEF\xBF\xBDX.mp3");
    // Gives the folder with the odd name a file to list, so that its bytes show up inside a
    // printed path.
    tree.file("曲集/\xfe dir/inner.mid");
    const QByteArray path = tree.path("曲集").c_str();
    // Entries may be anywhere in the output, so order is not tested here. Most carry their line
    // end, which ties the match to the end of a name. With a cut of 1, \xff\xfe.mp3 loses its
    // first byte and prints as \xfe.mp3. The literal with the line break is split before "break"
    // because b is a hex digit and would join the \xBD escape.
    struct Row {
        const char* name;
        QStringList options;
        QByteArray argument; // the folder listed
        std::vector<QByteArray> entries;
        std::vector<QByteArray> absent;
    } rows[] = {
        {"file names",
         {},
         path,
         {"\xff\xfe.mp3\n", "\xfe\xff.mp3\n", "\xfdX.mp3\n", "\xEF\xBF\xBDX.mp3\n",
          "line\xEF\xBF\xBD"
          "break.mp3\n"},
         {}},
        {"a cut counts a byte as a character", {"--cut", "1"}, path, {"\xfe.mp3\n", "\xff.mp3\n"}, {}},
        {"sub-folder names", {"--folders"}, path, {"\xfe dir\n"}, {"\xEF\xBF\xBD"}},
        {"a folder path that is not UTF-8",
         {"--full-path", "--type", "all"},
         path + "/\xfe dir",
         {path + "/\xfe dir/inner.mid\n"},
         {}},
        {"line breaks kept between NULs",
         {"--null", "--full-path"},
         path,
         {path + "/line\nbreak.mp3" + QByteArray(1, '\0'), path + "/\xff\xfe.mp3" + QByteArray(1, '\0')},
         {"line\xEF\xBF\xBD", "/\xEF\xBF\xBD\xEF\xBF\xBD.mp3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // In process: an argument's bytes reach the parser as they are.
        QStringList arguments{QStringLiteral("sorvanta"), QStringLiteral("--list")};
        for (const QString& option : row.options)
            arguments << QString::fromLatin1(option.toUtf8());
        // Latin-1 maps each byte to the character of the same value, so \xfe survives in the
        // QString and the parser can get the byte back.
        arguments << QString::fromLatin1(row.argument);
        const CommandLine commandLine = parseCommandLine(arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::List) << commandLine.error.toStdString();
        const Outcome<std::string> bytes = listingBytes(commandLine.list, platform->seams());
        ASSERT_TRUE(bytes) << bytes.reason;
        const QByteArray out = QByteArray::fromStdString(*bytes.value);
        for (const QByteArray& entry : row.entries)
            EXPECT_TRUE(out.contains(entry)) << entry.toStdString() << " in " << out.toStdString();
        // Texts that would appear if odd bytes were replaced by U+FFFD on the way out.
        for (const QByteArray& text : row.absent)
            EXPECT_FALSE(out.contains(text)) << out.toStdString();
    }

    // Every path printed between NULs names a file that is there.
    const RunResult all =
        runProgram({QStringLiteral("--list"), QStringLiteral("-0"), QStringLiteral("--full-path"),
                    QStringLiteral("--type"), QStringLiteral("all"), q(path.toStdString())});
    ASSERT_EQ(all.status, 0);
    ASSERT_TRUE(all.out.endsWith('\0'));
    // The last NUL is cut off first, as split() would otherwise add an empty path at the end.
    const QList<QByteArray> paths = all.out.chopped(1).split('\0');
    // The 15 are the thirteen single names of SetUp without .hidden.mp3, which makes 12, and the
    // three files added to the folder above. inner.mid lies in a sub-folder and is not counted.
    EXPECT_EQ(paths.size(), 104 + 15); // every file but the hidden one
    // The file system is asked with the printed bytes as they are, so a name with even one byte
    // replaced would not be found.
    for (const QByteArray& printed : paths)
        EXPECT_TRUE(std::filesystem::is_regular_file(printed.toStdString())) << printed.toStdString();
}

TEST_F(ListCommandTest, AWriteErrorIsNamedWithItsReason)
{
    // Linux offers this device, where every write fails as on a full disk. Systems without it skip
    // the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // Covers both ways to standard output: the plain listing and the export's bytes asked for with
    // "-".
    for (const QStringList& options :
         {QStringList{QStringLiteral("--list")},
          QStringList{QStringLiteral("--list"), QStringLiteral("--output"), QStringLiteral("-")}}) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        const RunResult run = runProgram(options + QStringList{folder}, {}, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.status, 1);
        // The full text is compared, so the reason must be there and the message must come only
        // once. Status 1 sets a failed write apart from a usage error, which gives 2.
        EXPECT_EQ(run.err, QByteArray("sorvanta: write error: No space left on device\n"));
    }
}

TEST_F(ListCommandTest, RelativeFolderListsAsItsFullPath)
{
    // The path goes into Jazz and back out, with a dot in front and a slash at the end, and is
    // relative to the tree's root as working folder. None of that may show in the printed paths.
    const RunResult relative = runProgram(
        {QStringLiteral("--list"), QStringLiteral("--full-path"), QStringLiteral("./曲集/Jazz/../")},
        q(tree.path()));
    const RunResult absolute = runProgram({QStringLiteral("--list"), QStringLiteral("--full-path"), folder});
    EXPECT_EQ(relative.status, 0);
    EXPECT_EQ(relative.out, absolute.out);
    // Guards against two empty outputs being equal, and pins the start of the first line to the
    // cleaned absolute path.
    EXPECT_TRUE(relative.out.startsWith((folder + QStringLiteral("/#%&'!.wma")).toUtf8()));
}

TEST_F(ListCommandTest, ExitStatusAndMessages)
{
    const QString missing = q(tree.path("無い"));
    // README is a regular file, so a path that goes on below it fails as "Not a directory" and not
    // as missing.
    const QString file = q(tree.path("曲集/README"));
    struct Row {
        const char* name;
        QStringList arguments;
        // 0 for success, 1 when the arguments were fine but the work failed, 2 when the arguments
        // themselves are wrong.
        int status;
        // An empty text is contained in any output and so checks nothing; for failing rows the
        // loop asks for empty output instead.
        const char* inOut; // a part of standard output
        // Left empty, it demands that standard error is empty too.
        QString inError;   // a part of standard error
    } rows[] = {
        {"a missing folder",
         {"--list", missing},
         1,
         "",
         missing + QStringLiteral(": No such file or directory")},
        {"a path through a file",
         {"--list", file + QStringLiteral("/x")},
         1,
         "",
         file + QStringLiteral("/x: Not a directory")},
        {"an unknown option", {"--list", "--colour", folder}, 2, "", QStringLiteral("colour")},
        {"no folder", {"--list"}, 2, "", QStringLiteral("Usage: sorvanta")},
        {"two folders", {"--list", folder, folder}, 2, "", QStringLiteral("Usage: sorvanta")},
        {"an unknown type", {"--list", "--type", "映画", folder}, 2, "", QStringLiteral("映画")},
        {"a cut beyond 16 bits", {"--list", "--cut", "40000", folder}, 2, "", QStringLiteral("40000")},
        {"a listing option without --list", {"--numbered", folder}, 2, "", QStringLiteral("--numbered")},
        {"LF into the export's file",
         {"--list", "--lf", "--output", "x.txt", folder},
         2,
         "",
         QStringLiteral("--lf")},
        {"NUL into the export's bytes on standard output",
         {"--list", "-0", "--output", "-", folder},
         2,
         "",
         QStringLiteral("--null")},
        {"two line ends", {"--list", "--lf", "--crlf", folder}, 2, "", QStringLiteral("--crlf")},
        {"a cut with the folder path",
         {"--list", "--full-path", "--cut", "2", folder},
         2,
         "",
         QStringLiteral("--full-path and --cut 2")},
        {"no cut with the folder path",
         {"--list", "--full-path", "--cut", "0", folder},
         0,
         "/曲集/さくら.mp3\n",
         {}},
        {"an output file that cannot be written",
         {"--list", "--output", q(tree.path("無い/x.txt")), folder},
         1,
         "",
         QStringLiteral("cannot write")},
        {"help", {"--help"}, 0, "--no-extension", QString()},
        {"version", {"--version"}, 0, "sorvanta 0.1.0\n", QString()},
    };
    // One program run per row. The cut of 40000 is refused because a signed 16-bit number ends at
    // 32767. A cut of 2 clashes with --full-path, while a cut of 0 cuts nothing and is let through
    // with it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = runProgram(row.arguments);
        EXPECT_EQ(run.status, row.status) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(row.inOut)) << run.out.toStdString();
        if (row.inError.isEmpty())
            EXPECT_EQ(run.err, QByteArray());
        else
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(row.inError)) << run.err.toStdString();
        // A run that fails must not leave part of a listing on standard output, where a script
        // could take it for a result.
        if (row.status != 0) {
            EXPECT_EQ(run.out, QByteArray());
        }
    }
}

// The groups a user extends in 表示拡張子.ini, beside 設定.ini, hold for the
// command line as they do for the window.
TEST_F(ListCommandTest, TakesTheTypeGroupsAsTheWindowExtendsThem)
{
    // Starts with a UTF-8 mark, has a comment line and mixes letter case: *.flac has to match
    // lossless.FLAC and *.M4A has to match phone.m4a. It is in place before the window opens.
    tree.file("program/表示拡張子.ini", "\xEF\xBB\xBF; added\r\n音楽=*.flac;*.M4A\r\n");
    tree.file("曲集/lossless.FLAC");
    tree.file("曲集/phone.m4a");
    open().show();
    list("曲集");
    const QByteArray pane = Text1()->text().toUtf8();
    // Without this, a window and a command line that both ignored the file would still agree.
    ASSERT_TRUE(pane.contains("lossless.FLAC") && pane.contains("phone.m4a"));

    // No --type is given, so the extended group has to be the one used by default.
    QStringList arguments{QStringLiteral("sorvanta"), QStringLiteral("--list"), folder};
    for (QString& argument : arguments)
        argument = QString::fromLatin1(argument.toUtf8());
    const CommandLine commandLine = parseCommandLine(arguments);
    const Outcome<std::string> bytes = listingBytes(commandLine.list, platform->seams());
    ASSERT_TRUE(bytes) << bytes.reason;
    EXPECT_EQ(utf8ToUtf16(*bytes.value), asStandardOutput(QString::fromUtf8(pane), "\n"));
}
