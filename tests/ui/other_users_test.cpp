// Files of other users, through the real program and the real window, run as
// root as CI runs them: a link another user planted is not written through,
// a replaced file keeps its owner and group and loses any setuid bit, and a
// user's save never replaces a file they may not write. The other user is
// nobody; links of theirs are given to them with lchown, and the program
// runs as them through runuser.
#include "../support/program_run.h"
#include "../support/window_fixture.h"

#include <QTest>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorvanta;
using namespace sorvanta::test;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// The built program's `--list --output`, as root or, through runuser, as
// nobody.
ProgramRun listInto(const std::string& program, const std::string& folder, const std::string& output,
                    bool asNobody = false)
{
    const QStringList arguments = {QStringLiteral("--list"), QStringLiteral("--output"),
                                   QString::fromStdString(output), QString::fromStdString(folder)};
    if (!asNobody)
        return runProgram(QString::fromStdString(program), arguments);
    return runProgram(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                  QString::fromStdString(program)} +
                          arguments);
}

struct stat statOf(const std::string& path)
{
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

} // namespace

class OtherUsersTest : public WindowTest {
protected:
    std::string program;

    void SetUp() override
    {
        WindowTest::SetUp();
        if (geteuid() != 0 || std::system("command -v runuser >/dev/null") != 0)
            GTEST_SKIP() << "needs root and runuser to act as another user";
        // Where nobody can reach the program and the folders.
        chmod(tree.path().c_str(), 0755);
        program = programCopiedInto(tree.path("bin"));
        tree.file("userdir/a.mp3");
        ASSERT_EQ(chown(tree.path("userdir").c_str(), kNobody, kNobody), 0);
    }
    // nobody's link userdir/userdir.txt toward root's victim.conf.
    std::string plantLink()
    {
        const std::string victim = tree.file("victim.conf", "root's own settings");
        const std::string link = tree.path("userdir/userdir.txt");
        fs::create_symlink(victim, link);
        EXPECT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);
        return link;
    }
};

TEST_F(OtherUsersTest, AnExportHereDoesNotWriteThroughAPlantedLink)
{
    plantLink();
    open();
    list("userdir");
    ASSERT_EQ(text(), QStringLiteral("a.mp3"));
    QTest::mouseClick(Command1(), Qt::LeftButton); // その場
    EXPECT_FALSE(Command5()->isEnabled()) << "a failed export, as a denied one";
    EXPECT_EQ(tree.read("victim.conf"), "root's own settings");
    EXPECT_TRUE(fs::is_symlink(tree.path("userdir/userdir.txt")));
}

TEST_F(OtherUsersTest, TheCommandLineDoesNotWriteThroughAPlantedLink)
{
    const std::string link = plantLink();
    const ProgramRun run = listInto(program, tree.path("userdir"), link);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Permission denied")) << run.err.toStdString();
    EXPECT_EQ(tree.read("victim.conf"), "root's own settings");
    // The user's own link to their own file is written through as before.
    const std::string own = tree.file("userdir/own.conf", "earlier");
    ASSERT_EQ(chown(own.c_str(), kNobody, kNobody), 0);
    fs::create_symlink(own, tree.path("userdir/mine.txt"));
    ASSERT_EQ(lchown(tree.path("userdir/mine.txt").c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(listInto(program, tree.path("userdir"), tree.path("userdir/mine.txt"), true).status, 0);
    EXPECT_EQ(tree.read("userdir/own.conf"), "a.mp3\r\n");
}

TEST_F(OtherUsersTest, AReplacedFileKeepsItsOwnerAndGroupAndNoSetuidBit)
{
    struct Row {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        mode_t after;
    };
    const Row rows[] = {
        {"nobody's setuid file", kNobody, kNobody, 04775, 0775},
        {"root's setgid file", 0, 0, 02755, 0755},
        {"nobody's file in root's group", kNobody, 0, 0640, 0640},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = tree.file("userdir/list.txt", "earlier");
        ASSERT_EQ(chown(file.c_str(), row.owner, row.group), 0);
        ASSERT_EQ(chmod(file.c_str(), row.mode), 0);
        ASSERT_EQ(listInto(program, tree.path("userdir"), file).status, 0);
        EXPECT_EQ(tree.read("userdir/list.txt"), "a.mp3\r\n");
        const struct stat st = statOf(file);
        EXPECT_EQ(st.st_uid, row.owner);
        EXPECT_EQ(st.st_gid, row.group);
        EXPECT_EQ(st.st_mode & 07777, row.after);
        fs::remove(file);
    }
}

TEST_F(OtherUsersTest, AUsersSaveKeepsOwnersItCannotGiveAndSparesFilesItMayNotWrite)
{
    // root's file that nobody may write, in nobody's folder: nobody cannot
    // give a new file to root, so the file is written in place, still root's.
    const std::string shared = tree.file("userdir/shared.txt", "earlier");
    chmod(shared.c_str(), 0666);
    const ProgramRun inPlace = listInto(program, tree.path("userdir"), shared, true);
    EXPECT_EQ(inPlace.status, 0) << inPlace.err.toStdString();
    EXPECT_EQ(tree.read("userdir/shared.txt"), "a.mp3\r\n");
    EXPECT_EQ(statOf(shared).st_uid, 0u);
    EXPECT_EQ(statOf(shared).st_mode & 07777, 0666u);

    // nobody's own file of mode 0444: their folder would let it be
    // replaced, but writing it would fail, and so does the save.
    const std::string readOnly = tree.file("userdir/read-only.txt", "earlier");
    ASSERT_EQ(chown(readOnly.c_str(), kNobody, kNobody), 0);
    chmod(readOnly.c_str(), 0444);
    const ProgramRun refused = listInto(program, tree.path("userdir"), readOnly, true);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("Permission denied")) << refused.err.toStdString();
    EXPECT_EQ(tree.read("userdir/read-only.txt"), "earlier");
}
