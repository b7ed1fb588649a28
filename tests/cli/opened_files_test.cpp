// The built program with a FIFO or a device in the place of 表示拡張子.ini or
// 設定.ini, directly or through a link: it looks at the kind before it opens
// anything, so none of them is ever opened. inotify counts every open of
// the node, and its events are queued by the open itself, so once the
// program has ended the count is final.
#include "../support/program_run.h"
#include "../support/signal_state.h"
#include "../support/temp_tree.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace sorvanta::test;

namespace {

class OpenCount {
public:
    explicit OpenCount(const std::string& node) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = fd_ >= 0 && inotify_add_watch(fd_, node.c_str(), IN_OPEN | IN_DONT_FOLLOW) >= 0;
    }
    ~OpenCount()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenCount(const OpenCount&) = delete;
    OpenCount& operator=(const OpenCount&) = delete;

    bool watching() const { return watching_; }
    int opens()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                opens_ += (reinterpret_cast<inotify_event*>(p)->mask & IN_OPEN) != 0;
        }
        return opens_;
    }

private:
    int fd_;
    bool watching_ = false;
    int opens_ = 0;
};

struct Row {
    const char* name;
    mode_t kind;
    bool throughALink;
};
const Row kRows[] = {
    {"a FIFO", S_IFIFO, false},
    {"a link to a FIFO", S_IFIFO, true},
    {"a device", S_IFCHR, false},
    {"a link to a device", S_IFCHR, true},
};

class OpenedFilesTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string program;

    void SetUp() override
    {
        program = programCopiedInto(tree.path("program"));
        tree.file("music/a.mp3");
        tree.file("music/b.flac");
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), QString::fromStdString(tree.path()));
        return env;
    }
    // `--list` of the music folder: what it printed, or nothing.
    std::optional<QByteArray> listMusic()
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QString::fromStdString(program),
                      {QStringLiteral("--list"), QString::fromStdString(tree.path("music"))});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return process.readAllStandardOutput();
    }
    // The window's start and its close (by SIGTERM), each reading 設定.ini.
    bool startAndClose()
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(QString::fromStdString(tree.path("music")));
        process.start(QString::fromStdString(program), {});
        if (!process.waitForStarted() ||
            !QTest::qWaitFor([&] { return catchesSignal(process.processId(), SIGTERM); }, 60000))
            return false;
        process.terminate();
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    }
    // The row's node at `file` (a program file), itself or through a link;
    // the node's path, or empty where this machine cannot make one.
    std::string place(const Row& row, const std::string& file) const
    {
        std::filesystem::remove(tree.path(file));
        std::filesystem::remove(tree.path("node"));
        if (!makeNode("node", row.kind))
            return {};
        if (!row.throughALink) {
            std::filesystem::rename(tree.path("node"), tree.path(file));
            return tree.path(file);
        }
        std::filesystem::create_symlink(tree.path("node"), tree.path(file));
        return tree.path("node");
    }
    // The node of that kind at `name`; false where this machine cannot make one.
    bool makeNode(const std::string& name, mode_t kind) const
    {
        const std::string path = tree.path(name);
        if (kind == S_IFIFO)
            return mkfifo(path.c_str(), 0666) == 0;
        // A private node of /dev/null's kind, so the real one is never at
        // risk; it counts only where the file system lets devices open.
        if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return false;
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        close(fd);
        return true;
    }
};

} // namespace

TEST_F(OpenedFilesTest, TheTypeGroupFileIsLookedAtNeverOpened)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string node = place(row, "program/表示拡張子.ini");
        if (node.empty()) {
            std::printf("[  NOTE    ] %s cannot be made or opened here; that row is skipped\n", row.name);
            continue;
        }
        OpenCount count(node);
        ASSERT_TRUE(count.watching());
        EXPECT_EQ(listMusic(), QByteArray("a.mp3\n")) << "the group's own patterns";
        EXPECT_EQ(count.opens(), 0);
    }
}

TEST_F(OpenedFilesTest, TheSettingsFileIsLookedAtNeverOpenedAtStartOrClose)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string node = place(row, "program/設定.ini");
        if (node.empty()) {
            std::printf("[  NOTE    ] %s cannot be made or opened here; that row is skipped\n", row.name);
            continue;
        }
        OpenCount count(node);
        ASSERT_TRUE(count.watching());
        EXPECT_TRUE(startAndClose());
        EXPECT_EQ(count.opens(), 0);
        struct stat st;
        ASSERT_EQ(lstat(node.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, row.kind) << "never replaced";
    }
}
