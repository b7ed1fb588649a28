// The built program's `--list --output` where the write cannot be made: each
// failure names the file and the system's own reason, exits 1, and leaves
// what was there.
#include "../support/program_run.h"
#include "../support/temp_tree.h"
#include "../support/tmpfs_mount.h"
#include "cli/start_path.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TEST(FailureReasons, AWriteThatCannotBeMadeSaysWhy)
{
    TempTree tree;
    tree.file("music/a.mp3");
    struct Row {
        const char* name;
        // Makes the place and returns the output path; empty when this
        // machine cannot make it.
        std::function<std::string(TempTree&, std::unique_ptr<TmpfsMount>&)> make;
        const char* reason;
    };
    const Row rows[] = {
        {"a full disk",
         [](TempTree& t, std::unique_ptr<TmpfsMount>& m) {
             m = std::make_unique<TmpfsMount>(t.path("full"), "16k");
             if (!m->mounted())
                 return std::string();
             m->fill();
             return t.path("full/list.txt");
         },
         "No space left on device"},
        {"a read-only medium",
         [](TempTree& t, std::unique_ptr<TmpfsMount>& m) {
             m = std::make_unique<TmpfsMount>(t.path("ro"), "1m");
             if (!m->mounted() || !m->remountReadOnly())
                 return std::string();
             return t.path("ro/list.txt");
         },
         "Read-only file system"},
        {"a name too long", [](TempTree& t, auto&) { return t.path(std::string(300, 'n') + ".txt"); },
         "File name too long"},
        {"a missing folder", [](TempTree& t, auto&) { return t.path("missing/list.txt"); },
         "No such file or directory"},
        {"a folder in the file's place", [](TempTree& t, auto&) { return t.dir("folder.txt"); },
         "Is a directory"},
        {"a FIFO in the file's place",
         [](TempTree& t, auto&) {
             mkfifo(t.path("fifo.txt").c_str(), 0666);
             return t.path("fifo.txt");
         },
         "Not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<TmpfsMount> mount;
        const std::string output = row.make(tree, mount);
        if (output.empty()) {
            std::printf("[  NOTE    ] %s cannot be made here; that row is skipped\n", row.name);
            continue;
        }
        const ProgramRun run =
            runProgram(QStringLiteral(SORVANTA_BINARY), {QStringLiteral("--list"), QStringLiteral("--output"),
                                                         q(output), q(tree.path("music"))});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.toStdString(), "sorvanta: cannot write " + output + ": " + row.reason + "\n");
    }
}

// A current folder whose path is longer than PATH_MAX has no path the
// system can give: Qt then says "" and "." became "/". Each relative path
// from there is refused with the reason, and nothing is listed.
TEST(FailureReasons, ACurrentFolderPastThePathLimitIsNeverTakenForTheRoot)
{
    TempTree tree;
    std::string deep = tree.path();
    std::string steps = "cd '" + deep + "'";
    for (int i = 0; i < 18; ++i) {
        const std::string level(245, static_cast<char>('a' + i));
        deep += "/" + level;
        steps += " && mkdir " + level + " && cd " + level;
    }
    ASSERT_GT(deep.size(), 4400u);
    steps += " && touch a.mp3 && mkdir sub";
    ASSERT_EQ(std::system(("bash -c \"" + steps + "\"").c_str()), 0);
    struct Row {
        const char* name;
        QStringList arguments;
        const char* folder;
    } rows[] = {
        {"the folder itself", {"--list", "."}, "."},
        {"its sub-folders by full path", {"--list", "--folders", "--full-path", "."}, "."},
        {"a sub-folder of it", {"--list", "sub"}, "sub"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Step by step: no single path reaches the folder.
        QString command = QStringLiteral("cd '%1'").arg(q(tree.path()));
        for (int i = 0; i < 18; ++i)
            command += QStringLiteral(" && cd ") + QString(245, QChar(u'a' + i));
        command +=
            QStringLiteral(" && exec '%1' %2").arg(QStringLiteral(SORVANTA_BINARY), row.arguments.join(u' '));
        const ProgramRun run = runProgram(QStringLiteral("bash"), {QStringLiteral("-c"), command});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err.toStdString(),
                  std::string("sorvanta: cannot read folder ") + row.folder + ": File name too long\n");
    }
    // The window's start path likewise: named with its reason, so that the
    // window starts as without one rather than on the root.
    const int previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(previous, 0);
    ASSERT_EQ(chdir(tree.path().c_str()), 0);
    for (int i = 0; i < 18; ++i)
        ASSERT_EQ(chdir(std::string(245, static_cast<char>('a' + i)).c_str()), 0);
    const Outcome<StartFolder> start = resolveStartPath(".");
    EXPECT_EQ(fchdir(previous), 0);
    ::close(previous);
    EXPECT_FALSE(start);
    EXPECT_EQ(start.reason, "sorvanta: cannot open .: File name too long");
    // Deeper than remove_all reaches by path.
    EXPECT_EQ(std::system(("rm -rf '" + tree.path() + "/" + std::string(245, 'a') + "'").c_str()), 0);
}
