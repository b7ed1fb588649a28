// `sorvanta --list` against the window's own pane: for each combination of
// options, the window is set up by clicks and the command line is run in
// process and as the built program with no display; all three give the same
// bytes.
#include "../support/window_fixture.h"
#include "cli/command_line.h"
#include "cli/list_command.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <optional>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

struct RunResult {
    int status = -1;
    QByteArray out, err;
};

// The built program, started as a script would start it on a machine
// without any display.
RunResult runProgram(const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(SORVANTA_BINARY), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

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
        for (const char* name :
             {"さくら.mp3", "ＡＢＣ.wav", "a b  c.mid", "#%&'!.wma", "song.live.mp3", "README", ".hidden.mp3",
              "\xff\xfe.mp3", "line\nbreak.mp3", "写真.jpg", "x.JPG", "圧縮.zip", "memo.txt"})
            tree.file(std::string("曲集/") + name);
        for (const char* name : {"Jazz", "ジャズ", "10 live", "2 live", "\xfe dir", ".cache"})
            tree.dir(std::string("曲集/") + name);
        folder = q(tree.path("曲集"));
    }

    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }
};

TEST_F(ListCommandTest, PrintsThePanesTextForEveryOptionCombination)
{
    struct Row {
        const char* name;
        QStringList options;
        bool folders = false;
        const char* typeOption = nullptr; // Option5 to Option10
        bool numbered = false, fullPath = false, withoutExtension = false;
        const char* cut = nullptr;
        bool lineFeeds = false;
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
        {"the path is dropped under a cut",
         {"--full-path", "--numbered", "--cut", "1", "--type", "all", "--no-extension"},
         false,
         "Option10",
         true,
         true,
         true,
         "1"},
        {"LF line ends",
         {"--lf", "--numbered", "--type", "音楽"},
         false,
         "Option6",
         true,
         false,
         false,
         nullptr,
         true},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open().show();
        list("曲集");
        if (row.folders)
            click(Option3());
        if (row.typeOption)
            click(control<OptionButton>(row.typeOption));
        if (row.numbered)
            click(Check1());
        if (row.fullPath)
            click(Check3());
        if (row.withoutExtension)
            click(Option2());
        if (row.cut) {
            dialogs.inputReplies.push_back(QString::fromLatin1(row.cut));
            click(Command2());
        }
        QString pane = text();
        if (row.lineFeeds)
            pane.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QByteArray expected = pane.toUtf8();

        QStringList arguments =
            QStringList{QStringLiteral("sorvanta"), QStringLiteral("--list")} + row.options;
        arguments << folder;
        // As argumentTexts hands them over: each byte one character.
        for (QString& argument : arguments)
            argument = QString::fromLatin1(argument.toUtf8());
        const CommandLine commandLine = parseCommandLine(arguments);
        ASSERT_EQ(commandLine.action, CommandLine::Action::List) << commandLine.error.toStdString();
        std::string message;
        const auto bytes = listingBytes(commandLine.list, *platform, message);
        ASSERT_TRUE(bytes) << message;
        EXPECT_EQ(QByteArray::fromStdString(*bytes), expected);

        const RunResult run =
            runProgram(QStringList{QStringLiteral("--list")} + row.options + QStringList{folder});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, QByteArray());

        form->session().shutDown();
        form.reset();
    }
}

TEST_F(ListCommandTest, OutputFileHoldsTheExportsBytes)
{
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
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(tree.read("listing.txt"), exported);
}

TEST_F(ListCommandTest, RelativeFolderListsAsItsFullPath)
{
    const RunResult relative = runProgram(
        {QStringLiteral("--list"), QStringLiteral("--full-path"), QStringLiteral("./曲集/Jazz/../")},
        q(tree.path()));
    const RunResult absolute = runProgram({QStringLiteral("--list"), QStringLiteral("--full-path"), folder});
    EXPECT_EQ(relative.status, 0);
    EXPECT_EQ(relative.out, absolute.out);
    EXPECT_TRUE(relative.out.startsWith((folder + QStringLiteral("/#%&'!.wma")).toUtf8()));
}

TEST_F(ListCommandTest, ExitStatusAndMessages)
{
    const QString missing = q(tree.path("無い"));
    const QString file = q(tree.path("曲集/README"));
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        const char* inOut; // a part of standard output
        QString inError;   // a part of standard error
    } rows[] = {
        {"a missing folder",
         {"--list", missing},
         1,
         "",
         missing + QStringLiteral(": No such file or directory")},
        {"a file is not a folder", {"--list", file}, 1, "", file + QStringLiteral(": Not a directory")},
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
        {"an output file that cannot be written",
         {"--list", "--output", q(tree.path("無い/x.txt")), folder},
         1,
         "",
         QStringLiteral("cannot write")},
        {"help", {"--help"}, 0, "--no-extension", QString()},
        {"version", {"--version"}, 0, "sorvanta 0.1.0\n", QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RunResult run = runProgram(row.arguments);
        EXPECT_EQ(run.status, row.status) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(row.inOut)) << run.out.toStdString();
        if (row.inError.isEmpty())
            EXPECT_EQ(run.err, QByteArray());
        else
            EXPECT_TRUE(QString::fromUtf8(run.err).contains(row.inError)) << run.err.toStdString();
        if (row.status != 0) {
            EXPECT_EQ(run.out, QByteArray());
        }
    }
}

// The groups a user extends in 表示拡張子.ini, beside 設定.ini, hold for the
// command line as they do for the window.
TEST_F(ListCommandTest, TakesTheTypeGroupsAsTheWindowExtendsThem)
{
    tree.file("program/表示拡張子.ini", "\xEF\xBB\xBF; added\r\n音楽=*.flac;*.M4A\r\n");
    tree.file("曲集/lossless.FLAC");
    tree.file("曲集/phone.m4a");
    open().show();
    list("曲集");
    const QByteArray pane = Text1()->text().toUtf8();
    ASSERT_TRUE(pane.contains("lossless.FLAC") && pane.contains("phone.m4a"));

    QStringList arguments{QStringLiteral("sorvanta"), QStringLiteral("--list"), folder};
    for (QString& argument : arguments)
        argument = QString::fromLatin1(argument.toUtf8());
    const CommandLine commandLine = parseCommandLine(arguments);
    std::string message;
    const auto bytes = listingBytes(commandLine.list, *platform, message);
    ASSERT_TRUE(bytes) << message;
    EXPECT_EQ(QByteArray::fromStdString(*bytes), pane);
}
