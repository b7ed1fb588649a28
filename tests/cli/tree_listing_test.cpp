// `sorvanta --list` down into sub-folders, as the built program: the fixed
// tree's exact listings by depth, mode and option, a folder that only root
// may read read as nobody, and depth 0 giving the flat listing's very bytes.
#include "cli/command_line.h"
#include "cli/list_command.h"
#include "platform/qt/posix_platform.h"

#include "../support/music_tree.h"
#include "../support/program_run.h"
#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

// Decodes the literals as UTF-8 into the QStringList that the program runner and the parser take,
// which keeps the table rows short.
QStringList texts(std::initializer_list<const char*> arguments)
{
    QStringList out;
    for (const char* argument : arguments)
        out << QString::fromUtf8(argument);
    return out;
}

} // namespace

// Locked is mode 000: root reads it anyway, so as root the program runs as
// nobody through runuser, from a copy where nobody may run it.
class TreeListingTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a mode changed in one test never
    // reaches another's tree.
    TempTree tree;
    // The built binary where it lies, unless SetUp runs as root and swaps in a copy that nobody
    // can reach.
    std::string program = SORVANTA_BINARY;
    // Set once both runuser probes have passed; list() reads it to choose how the program is
    // started.
    bool asNobody = false;

    void SetUp() override
    {
        makeMusicTree(tree);
        // Another user needs search permission on the tree's root to reach both the program's copy
        // and Music.
        ASSERT_EQ(chmod(tree.path().c_str(), 0755), 0);
        // This has to follow makeMusicTree, which needs to get into the folder to fill it. From
        // here on, reading Locked fails with the "Permission denied" that the rows expect.
        ASSERT_EQ(chmod(tree.path("Music/Locked").c_str(), 0), 0);
        if (geteuid() == 0) {
            // The first probe asks whether runuser exists, the second whether it can really switch
            // to nobody here. GTEST_SKIP returns from SetUp and the test body is not run, but
            // TearDown still is.
            if (std::system("command -v runuser >/dev/null") != 0 ||
                std::system("runuser -u nobody -- true 2>/dev/null") != 0)
                GTEST_SKIP() << "as root, needs runuser to act as nobody, whom mode 000 stops";
            asNobody = true;
            program = programCopiedInto(tree.path("bin"));
        }
    }
    // Runs before the tree member is destroyed: without its permissions, a plain user could not
    // look inside Locked to empty it.
    void TearDown() override { chmod(tree.path("Music/Locked").c_str(), 0755); }

    // Puts the options between --list and the Music folder, runs the program to its end and hands
    // back its status and both streams.
    ProgramRun list(const QStringList& options)
    {
        const QStringList arguments = QStringList{QStringLiteral("--list")} + options +
                                      QStringList{QString::fromStdString(tree.path("Music"))};
        if (!asNobody)
            return runProgram(QString::fromStdString(program), arguments, withoutDisplay());
        // The "--" ends runuser's own options, so that --list and what follows go to the program.
        return runProgram(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                      QString::fromStdString(program)} +
                              arguments,
                          withoutDisplay());
    }
};

TEST_F(TreeListingTest, TheFixedTreeGivesExactListings)
{
    // The line that stands in the listing for a folder that could not be read. The loop below also
    // searches for it to tell which rows must report an error.
    const std::string locked = "Locked/ (読み込めません: Permission denied)";
    struct Row {
        const char* name;
        QStringList options;
        std::string expected;
    };
    // A folder's own files come before its sub-folders, so Jazz/b.live.mp3 precedes
    // Jazz/Bebop/c.mp3. The unreadable folder's line takes a number like any other entry. A cut
    // counts the folder part too: 5 characters off "node_modules/g.mp3" leave "modules/g.mp3", and
    // off "Jazz/a.mp3" leave "a.mp3".
    const std::vector<Row> table = {
        {"depth 0 is the flat listing", texts({"--depth", "0"}), "intro.mp3\n"},
        {"depth 1", texts({"--depth", "1"}),
         "intro.mp3\nJazz/a.mp3\nJazz/b.live.mp3\n" + locked + "\nnode_modules/g.mp3\nRock/e.mp3\n"},
        {"depth 2, numbered over the whole listing", texts({"--depth", "2", "--numbered"}),
         "1 intro.mp3\n2 Jazz/a.mp3\n3 Jazz/b.live.mp3\n4 Jazz/Bebop/c.mp3\n5 " + locked +
             "\n6 node_modules/g.mp3\n7 Rock/e.mp3\n"},
        {"depth 2, excluded, no extension",
         texts({"--depth", "2", "--exclude", "node_modules;*.live.mp3", "--no-extension"}),
         "intro\nJazz/a\nJazz/Bebop/c\n" + locked + "\nRock/e\n"},
        {"depth 1, full path",
         texts({"--depth", "1", "--full-path", "--exclude", "Jazz;Locked;node_modules"}),
         tree.path("Music/intro.mp3") + "\n" + tree.path("Music/Rock/e.mp3") + "\n"},
        {"depth 1, cut from the relative path", texts({"--depth", "1", "--cut", "5", "--exclude", "Locked"}),
         ".mp3\na.mp3\nb.live.mp3\nmodules/g.mp3\ne.mp3\n"},
        {"depth 1, hidden", texts({"--depth", "1", "--hidden", "--exclude", "Locked;Jazz;node_modules"}),
         ".hidden.mp3\nintro.mp3\n.cache/f.mp3\nRock/e.mp3\n"},
        {"depth 0, hidden", texts({"--hidden"}), ".hidden.mp3\nintro.mp3\n"},
        {"depth 1, links followed",
         texts({"--depth", "1", "--follow", "--exclude", "Jazz;Locked;node_modules"}),
         "intro.mp3\nOther/x.mp3\nRock/e.mp3\n"},
        {"folders, depth 0", texts({"--folders", "--depth", "0"}),
         "Jazz\nLocked\nnode_modules\nOther\nRock\n"},
        {"folders, depth 1", texts({"--folders", "--depth", "1"}),
         "Jazz\nJazz/Bebop\nJazz/loop\n" + locked + "\nnode_modules\nOther\nRock\n"},
        {"folders, depth 3, the loop listed once",
         texts({"--folders", "--depth", "3", "--follow", "--numbered"}),
         "1 Jazz\n2 Jazz/Bebop\n3 Jazz/Bebop/Deep\n4 Jazz/loop\n5 " + locked +
             "\n6 node_modules\n7 Other\n8 Other/Sub\n9 Rock\n"},
        {"folders, depth 2, excluded and hidden",
         texts({"--folders", "--depth", "2", "--hidden", "--exclude", "node_modules;Bebop;Locked"}),
         ".cache\nJazz\nJazz/loop\nOther\nRock\n"},
        {"the export's bytes", texts({"--depth", "1", "--exclude", "Jazz;node_modules", "--output", "-"}),
         "intro.mp3\r\n" + locked + "\r\nRock/e.mp3\r\n"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const ProgramRun run = list(row.options);
        // Holds for the rows that meet Locked as well: an unreadable sub-folder is reported but
        // does not fail the command.
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), row.expected);
        // Standard error is expected only where the walk tried to read Locked. "folders, depth 0"
        // prints the plain name Locked without going into it, so its standard error must be empty,
        // as it must where Locked is excluded.
        const bool lockedRead = row.expected.find(locked) != std::string::npos;
        EXPECT_EQ(run.err.toStdString(), lockedRead ? "sorvanta: cannot read folder " +
                                                          tree.path("Music/Locked") + ": Permission denied\n"
                                                    : "");
    }
}

TEST_F(TreeListingTest, OnlyTheListedFolderFailingFailsTheCommand)
{
    ASSERT_EQ(chmod(tree.path("Music").c_str(), 0), 0);
    const ProgramRun run = list(texts({"--depth", "2"}));
    // Given back before the checks, because TearDown has to pass through Music to reach Locked.
    chmod(tree.path("Music").c_str(), 0755);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.contains("cannot read folder")) << run.err.toStdString();
}

// A walk that goes nowhere below the folder gives the flat listing's very
// bytes, for every mode and display option, on standard output and in the
// export: the two paths share one rule.
TEST(TreeListingBytes, DepthZeroGivesTheFlatListingsBytes)
{
    TempTree tree;
    const std::string folder = tree.dir("Mix");
    // Names that strain the shared rule: numbers of different length, two dots, a leading dot, no
    // extension, a byte that is not UTF-8 and a line break inside the name.
    for (const char* name : {"a.mp3", "b10.mp3", "b9.mp3", "曲.mp3", "song.live.mp3", ".profile.mp3",
                             "README", "x\xff.mp3", "line\nbreak.mp3"})
        tree.file(std::string("Mix/") + name);
    for (const char* name : {"Jazz", "ジャズ", "Live.2001", "bad\xfe"})
        tree.dir(std::string("Mix/") + name);
    const PosixPlatform platform;
    const std::vector<QStringList> optionSets = {
        {},
        texts({"--numbered", "--full-path"}),
        texts({"--no-extension", "--cut", "2"}),
        texts({"--type", "all", "--numbered", "--no-extension"}),
        texts({"--type", "all", "--null"}),
        texts({"--type", "all", "--cut", "-3"}),
        texts({"--type", "all", "--output", "-"}),
        texts({"--folders", "--numbered", "--full-path"}),
        texts({"--folders", "--cut", "1"}),
        texts({"--folders", "--output", "-", "--full-path"}),
    };
    for (const QStringList& options : optionSets) {
        SCOPED_TRACE(options.join(QLatin1Char(' ')).toStdString());
        // Lists Mix in this process with the row's options plus `more`, so the two results can
        // differ only through `more`.
        const auto bytesWith = [&](const QStringList& more) {
            QStringList arguments = QStringList{QStringLiteral("sorvanta"), QStringLiteral("--list")} +
                                    options + more + QStringList{QString::fromStdString(folder)};
            // Turns each UTF-8 byte into one character, so 曲 would become three. A temporary path
            // outside ASCII thus keeps its exact bytes, and the ASCII options stay as they are.
            for (QString& argument : arguments)
                argument = QString::fromLatin1(argument.toUtf8());
            const CommandLine commandLine = parseCommandLine(arguments);
            EXPECT_EQ(commandLine.action, CommandLine::Action::List) << commandLine.error.toStdString();
            const Outcome<std::string> bytes = listingBytes(commandLine.list, platform.seams());
            EXPECT_TRUE(bytes) << bytes.reason;
            // Two failures would compare equal here, but the check above has already failed the
            // test by then.
            return bytes.value.value_or("(failed)");
        };
        const std::string flat = bytesWith({});
        // Without this, two empty listings would pass as equal.
        EXPECT_NE(flat, "");
        // The pattern matches none of the names made above, so it gives the command a walk option
        // without removing an entry.
        EXPECT_EQ(bytesWith(texts({"--depth", "0", "--exclude", "nothing-is-called-this"})), flat);
    }
}

TEST(TreeListingOptions, AreRefusedWhereTheyCannotApply)
{
    struct Row {
        const char* name;
        QStringList arguments;
        const char* message;
    };
    // The arguments are parsed and never run, so X need not exist. Each message is a fragment of
    // the error; "not two" checks that the refused value is quoted back.
    const std::vector<Row> table = {
        {"a negative depth", texts({"--list", "--depth", "-1", "X"}), "--depth takes a whole number from 0"},
        {"a depth that is no number", texts({"--list", "--depth", "two", "X"}), "not two"},
        {"without --list", texts({"--depth", "2", "X"}), "--depth goes with --list"},
        {"--follow without --list", texts({"--follow"}), "--follow goes with --list"},
        {"with a format", texts({"--list", "--depth", "1", "--preset", "csv", "X"}), "plain format only"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const CommandLine commandLine =
            parseCommandLine(QStringList{QStringLiteral("sorvanta")} + row.arguments);
        EXPECT_EQ(commandLine.action, CommandLine::Action::UsageError);
        EXPECT_TRUE(commandLine.error.contains(QString::fromUtf8(row.message)))
            << commandLine.error.toStdString();
    }
}

TEST(TreeListingOptions, TheHelpNamesThem)
{
    const ProgramRun run =
        runProgram(QStringLiteral(SORVANTA_BINARY), {QStringLiteral("--help")}, withoutDisplay());
    for (const char* option :
         {"--depth <N>", "--exclude <LIST>", "--hidden", "--follow", "--one-file-system"}) {
        SCOPED_TRACE(option);
        EXPECT_TRUE(run.out.contains(option));
    }
}
