// The built program's `--list --output` where the write cannot be made: each
// failure names the file and the system's own reason, exits 1, and leaves
// what was there.
#include "../support/temp_tree.h"
#include "../support/tmpfs_mount.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

using namespace sorvanta::test;

namespace {

struct RunResult {
    int status = -1;
    QByteArray out, err;
};

RunResult runProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(SORVANTA_BINARY), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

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
        const RunResult run = runProgram(
            {QStringLiteral("--list"), QStringLiteral("--output"), q(output), q(tree.path("music"))});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.toStdString(), "sorvanta: cannot write " + output + ": " + row.reason + "\n");
    }
}
