// The settings and listing files on the real file system: a write that fails
// leaves the earlier file whole and says so, and what is not a regular file
// is never opened blocking, read, written or replaced.
#include "platform/file_store.h"

#include "../support/file_size_limit.h"
#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace sorvanta;
using namespace sorvanta::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileStore, ReplacesAFileWholeAndReadsItBack)
{
    TempTree tree;
    const std::string path = tree.file("out/list.txt", "earlier text, longer than the new one");
    ASSERT_TRUE(writeFileSafely(path, "new\r\n"));
    EXPECT_EQ(tree.read("out/list.txt"), "new\r\n");
    EXPECT_EQ(readRegularFile(path, 100), "new\r\n");
    EXPECT_EQ(readRegularFile(path, 2), "ne");
    ASSERT_TRUE(writeFileSafely(tree.path("out/fresh.txt"), ""));
    EXPECT_EQ(tree.read("out/fresh.txt"), "");
    EXPECT_EQ(namesIn(tree.path("out")), (std::vector<std::string>{"fresh.txt", "list.txt"}));
    EXPECT_FALSE(readRegularFile(tree.path("out/missing.txt"), 100));
    EXPECT_FALSE(writeFileSafely(tree.path("no such folder/list.txt"), "x"));
}

TEST(FileStore, AFolderInThePlaceOfTheFileIsLeftAlone)
{
    TempTree tree;
    tree.file("settings.ini/inside", "kept");
    EXPECT_FALSE(writeFileSafely(tree.path("settings.ini"), "x"));
    EXPECT_FALSE(readRegularFile(tree.path("settings.ini"), 100));
    EXPECT_EQ(tree.read("settings.ini/inside"), "kept");
    EXPECT_EQ(namesIn(tree.path()), std::vector<std::string>{"settings.ini"});
}

namespace {

// What a write killed between making and renaming its temporary file leaves
// beside `path`: on POSIX a child that a file-size limit kills mid-write
// (SIGXFSZ), its temporary file then made and never renamed.
std::vector<std::string> leftoverOfAKilledWrite(const TempTree& tree, const std::string& name)
{
#ifdef _WIN32
    // No signal kills a write midway here: the name such a write leaves.
    const std::string leftover = name + ".~sorvanta-tmp.Ab3xYz";
    tree.file(leftover, "partial");
    return {leftover};
#else
    const std::vector<std::string> before = namesIn(tree.path());
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        writeFileSafely(tree.path(name), std::string(1000, 'x'));
        _exit(0); // not reached: the limit kills the write
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    std::vector<std::string> made;
    for (const std::string& n : namesIn(tree.path())) {
        if (std::find(before.begin(), before.end(), n) == before.end())
            made.push_back(n);
    }
    EXPECT_EQ(made.size(), 1u);
    return made;
#endif
}

} // namespace

// Users keep copies of the settings file beside it under names of their
// own; only the file store's own leftovers of that very file go.
TEST(FileStore, LeftoverTemporariesOfThatFileAloneAreRemoved)
{
    TempTree tree;
    std::vector<std::string> kept = {"settings.ini",        "settings.ini.BACKUP",     "settings.ini.2023q4",
                                     "settings.ini.old001", "settings.ini.OLDONE",     "settings.ini.Ab3xYz",
                                     "settings.ini.q9w8e7", "settings.ini.bak",        "other.ini.Ab3xYz",
                                     "settings.ini~",       "settings.ini.orig.Ab3xYz"};
#ifndef _WIN32
    // Names apart only by letter case are one name on Windows.
    kept.insert(kept.end(), {"settings.ini.Backup", "settings.ini.backup"});
#endif
    for (const std::string& name : kept)
        tree.file(name, "a user's own copy");
    tree.dir("settings.ini.Folder");
    leftoverOfAKilledWrite(tree, "settings.ini"); // ours: to be removed
    // Another file's leftover is that file's business.
    const std::vector<std::string> othersLeftover = leftoverOfAKilledWrite(tree, "other.ini");

    removeLeftoverTemporaries(tree.path("settings.ini"));
    std::vector<std::string> expected = kept;
    expected.push_back("settings.ini.Folder");
    expected.insert(expected.end(), othersLeftover.begin(), othersLeftover.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(tree.path()), expected);
    for (const std::string& name : kept) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tree.read(name), "a user's own copy");
    }
}

#ifdef _WIN32

// The device names every folder holds on Windows are no files to replace.
TEST(FileStore, DeviceNamesAreNeverWritten)
{
    TempTree tree;
    for (const std::string& device : {std::string("NUL"), tree.path("NUL"), tree.path("CON")}) {
        SCOPED_TRACE(device);
        EXPECT_FALSE(writeFileSafely(device, "settings"));
        EXPECT_FALSE(readRegularFile(device, 100));
    }
    EXPECT_TRUE(namesIn(tree.path()).empty());
}

#else

// Sizes on both sides of the 16 KiB that a buffered writer holds back until
// its last flush, where a failure used to go unreported.
TEST(FileStore, AWritePastTheFileSizeLimitFailsAndKeepsTheEarlierFile)
{
    const std::size_t sizes[] = {100, 16383, 16384, 16385, 20000};
    const std::string earlier(40, 'e');
    for (const rlim_t limit : {rlim_t{50}, rlim_t{16384}}) {
        for (const std::size_t size : sizes) {
            SCOPED_TRACE("limit " + std::to_string(limit) + ", " + std::to_string(size) + " bytes");
            TempTree tree;
            const std::string path = tree.file("list.txt", earlier);
            const std::string text(size, 'n');
            bool written;
            {
                FileSizeLimit limited(limit);
                ASSERT_TRUE(limited.set());
                written = writeFileSafely(path, text);
            }
            const bool fits = size <= limit;
            EXPECT_EQ(written, fits);
            EXPECT_TRUE(tree.read("list.txt") == (fits ? text : earlier));
            EXPECT_EQ(namesIn(tree.path()), std::vector<std::string>{"list.txt"});
        }
    }
}

TEST(FileStore, DevicesFifosSocketsAndLinksToThemAreNeverOpenedOrReplaced)
{
    TempTree tree;
    struct Row {
        const char* name;
        bool made;
        mode_t kind;
    };
    const std::string fifo = tree.path("fifo");
    const std::string socketPath = tree.path("socket");
    const std::string device = tree.path("null");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool socketMade = bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // A private node of /dev/null's kind: the real one is never put at risk.
    const bool deviceMade = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const Row rows[] = {
        {"fifo", true, S_IFIFO}, {"socket", socketMade, S_IFSOCK}, {"null", deviceMade, S_IFCHR}};
    for (const Row& row : rows) {
        if (!row.made) {
            std::printf("[  NOTE    ] no %s could be made here; that row is skipped\n", row.name);
            continue;
        }
        const std::string link = std::string(row.name) + ".link";
        fs::create_symlink(tree.path(row.name), tree.path(link));
        for (const std::string& name : {std::string(row.name), link}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(readRegularFile(tree.path(name), 100));
            EXPECT_FALSE(writeFileSafely(tree.path(name), "settings"));
            struct stat st;
            ASSERT_EQ(lstat(tree.path(row.name).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, row.kind);
            ASSERT_EQ(lstat(tree.path(link).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        }
    }
    close(s);
    EXPECT_EQ(namesIn(tree.path()).size(), 2u * (1 + socketMade + deviceMade));
}

TEST(FileStore, ALinkToAFileIsWrittenThroughAndStaysALink)
{
    TempTree tree;
    tree.file("real/settings.ini", "earlier");
    fs::create_symlink(tree.path("real/settings.ini"), tree.dir("program") + "/settings.ini");
    ASSERT_TRUE(writeFileSafely(tree.path("program/settings.ini"), "new"));
    EXPECT_TRUE(fs::is_symlink(tree.path("program/settings.ini")));
    EXPECT_EQ(tree.read("real/settings.ini"), "new");
    EXPECT_EQ(namesIn(tree.path("real")), std::vector<std::string>{"settings.ini"});
}

// A link is written through only when it belongs to this process's user or
// to its target's owner: a link another user planted toward our file is
// refused as a denied write, while a user's own links keep working. Links
// of another user are made by root with lchown.
TEST(FileStore, ALinkPlantedByAnotherUserIsNotWrittenThrough)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a link to another user";
    constexpr uid_t kOther = 65534; // nobody
    struct Row {
        const char* name;
        uid_t linkOwner, targetOwner;
        bool followed;
    };
    const Row rows[] = {
        {"another user's link to our file", kOther, 0, false},
        {"another user's link to their own file", kOther, kOther, true},
        {"our link to another user's file", 0, kOther, true},
        {"our link to our file", 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempTree tree;
        const std::string target = tree.file("victim.conf", "kept");
        ASSERT_EQ(chown(target.c_str(), row.targetOwner, row.targetOwner), 0);
        const std::string link = tree.dir("userdir") + "/userdir.txt";
        fs::create_symlink(target, link);
        ASSERT_EQ(lchown(link.c_str(), row.linkOwner, row.linkOwner), 0);
        const std::error_code error = writeFileOrWhy(link, "listing");
        EXPECT_EQ(!error, row.followed) << error.message();
        if (!row.followed) {
            EXPECT_EQ(error, std::errc::permission_denied);
        }
        EXPECT_EQ(tree.read("victim.conf"), row.followed ? "listing" : "kept");
        EXPECT_TRUE(fs::is_symlink(link));
    }
    // Through a chain: one planted link anywhere in it is enough to refuse.
    TempTree tree;
    const std::string target = tree.file("victim.conf", "kept");
    fs::create_symlink(target, tree.path("ours"));
    fs::create_symlink(tree.path("ours"), tree.path("planted"));
    ASSERT_EQ(lchown(tree.path("planted").c_str(), kOther, kOther), 0);
    fs::create_symlink("planted", tree.path("first"));
    EXPECT_EQ(writeFileOrWhy(tree.path("first"), "listing"), std::errc::permission_denied);
    EXPECT_EQ(tree.read("victim.conf"), "kept");
}

// A folder that refuses new files, holding a file its user may write: the
// file is overwritten in place. Root writes past permission bits, so as root
// the write is made by a child that has become another user.
TEST(FileStore, AWritableFileInAnUnwritableFolderIsOverwrittenInPlace)
{
    TempTree tree;
    const std::string folder = tree.dir("readonly");
    const std::string path = tree.file("readonly/list.txt", "a longer earlier text");
    chmod(path.c_str(), 0666);
    chmod(folder.c_str(), 0555);
    chmod(tree.path().c_str(), 0755);
    auto attempt = [&](const std::string& target, const std::string& text) {
        if (geteuid() != 0)
            return writeFileSafely(target, text);
        const pid_t child = fork();
        if (child == 0)
            _exit(setgid(65534) == 0 && setuid(65534) == 0 && writeFileSafely(target, text) ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_TRUE(attempt(path, "short"));
    EXPECT_EQ(tree.read("readonly/list.txt"), "short");
    {
        // Past a file-size limit the room cannot be reserved: nothing changes.
        FileSizeLimit limited(100);
        EXPECT_FALSE(attempt(path, std::string(200, 'x')));
    }
    EXPECT_EQ(tree.read("readonly/list.txt"), "short");
    const std::string longer(20000, 'n');
    EXPECT_TRUE(attempt(path, longer));
    EXPECT_TRUE(tree.read("readonly/list.txt") == longer);
    // No file of that name yet: nothing to overwrite, so the write fails.
    EXPECT_FALSE(attempt(tree.path("readonly/new.txt"), "new"));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"list.txt"});
    chmod(folder.c_str(), 0755);
}

#endif
