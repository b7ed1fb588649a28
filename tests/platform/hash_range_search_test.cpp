// A large folder on an indexed ext4 directory read in ranges of its hash
// order side by side: together the ranges give every entry once, in the
// order one straight read gives them, whatever the ranges' borders; a
// folder without hash order is read straight through.
#include "platform/directory_reader.h"
#include "platform/hash_range_search.h"
#include "platform/tree_directory_reader.h"

#include "../support/temp_tree.h"
#include "../support/tmpfs_mount.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>
#include <vector>

using namespace sorvanta;
using sorvanta::test::TempTree;
using sorvanta::test::TmpfsMount;

namespace {

// One entry of the straight read, kept with its place in the hash order so that a test can begin a
// range on it or just past it.
struct Straight {
    std::string name;
    unsigned char type;
    std::uint64_t position; // where a read stands just before it
};

// One read through readdir, the order every other read must give.
std::vector<Straight> straightRead(const std::string& folder)
{
    std::vector<Straight> entries;
    DIR* dir = opendir(folder.c_str());
    std::uint64_t position = 0;
    while (const dirent* entry = readdir(dir)) {
        // The name is copied into a string at once, since readdir may overwrite its entry on the
        // next call.
        entries.push_back({entry->d_name, entry->d_type, position});
        // d_off is where reading goes on after this entry, which makes it the position of the next
        // one. It is therefore carried into the following round, and the first entry keeps the 0
        // set above.
        position = static_cast<std::uint64_t>(entry->d_off);
    }
    closedir(dir);
    return entries;
}

// Leaves out the first `from` entries: with from = 3 the list begins at entries[3], just what a
// read started at that entry's position has to give. A `from` at or past the size gives an empty
// list.
std::vector<std::string> namesOf(const std::vector<Straight>& entries, std::size_t from = 0)
{
    std::vector<std::string> names;
    for (std::size_t i = from; i < entries.size(); ++i)
        names.push_back(entries[i].name);
    return names;
}

// A folder that does not open gives descriptor -1, on which fstatfs fails, so the answer is false
// and the calling test skips itself.
bool hashOrdered(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    struct statfs system;
    int flags = 0;
    // The order matters: the flags are asked for once the file system is known, and looked at once
    // the ioctl has filled them in. ext2, ext3 and ext4 share this magic number, so it is the
    // index flag that tells a directory kept in hash order.
    const bool ordered = fstatfs(fd, &system) == 0 && system.f_type == EXT4_SUPER_MAGIC &&
                         ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_INDEX_FL);
    close(fd);
    return ordered;
}

// `count` tracks, every tenth a text file and every hundredth a sub-folder,
// some hidden: made with the bare calls, a few times faster than streams.
void fill(const std::string& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        // For example, 0 gives the hidden folder .track0, 97 the hidden file .track97.mp3, 100 the
        // folder track100 and 110 the file track110.txt.
        const std::string stem = folder + "/" + (i % 97 == 0 ? "." : "") + "track" + std::to_string(i);
        // A multiple of 100 is a multiple of 10 too, so the folders are picked out first. Of 2000
        // numbers, 20 become folders, 180 text files and 1800 tracks.
        if (i % 100 == 0)
            mkdir(stem.c_str(), 0755);
        else
            close(open((stem + (i % 10 == 0 ? ".txt" : ".mp3")).c_str(), O_CREAT | O_WRONLY, 0644));
    }
}

using Names = std::vector<std::string>;
// Each share begins as an empty list of its own, so ranges read on different threads can collect
// names without a lock.
auto makeNames = [] { return Names(); };
// The name is copied into the share, which then does not depend on the reader's buffer. Returning
// true asks for the next entry; a taker that returns false ends the whole search.
auto takeName = [](Names& share, const RawEntry& entry, int) {
    share.emplace_back(entry.name);
    return true;
};

// Joins the shares by index and sorts nothing, so comparing the result with the straight read
// checks the order of the ranges as well as their contents.
Names together(const std::vector<Names>& shares)
{
    Names all;
    for (const Names& share : shares)
        all.insert(all.end(), share.begin(), share.end());
    return all;
}

class HashRangeSearch : public ::testing::Test {
protected:
    TempTree tree;
};

} // namespace

TEST_F(HashRangeSearch, ABigFolderIsReadInSeveralRangesAndBothReadersGiveTheStraightReadsOrder)
{
    const std::string folder = tree.dir("Big");
    fill(folder, 40000);
    // Asked after filling, because ext4 indexes a directory only once it has outgrown its first
    // block; a new, empty folder would not have the flag yet.
    if (!hashOrdered(folder))
        GTEST_SKIP() << "the temporary folder is not an indexed ext4 directory";
    const std::vector<Straight> straight = straightRead(folder);

    const auto search = searchFolderInShares(folder, makeNames, takeName);
    ASSERT_TRUE(search.end.read);
    // hardware_concurrency may give 0 when the number is not known; then, as with a single
    // processor, one share is accepted.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(search.shares.size(), 1u);
    }
    // Both sides hold . and .. here, as neither takeName nor straightRead leaves them out.
    EXPECT_EQ(together(search.shares), namesOf(straight));

    // The folder reader's own result: the same entries, sorted out.
    const FolderRead read = readFolderEntries(folder, PatternList(u"*.mp3"), FolderParts::Both);
    ASSERT_TRUE(read.read);
    Names folders, tracks;
    for (const Straight& entry : straight) {
        // The leading dot drops the hidden entries and, with them, . and .., none of which belong
        // in the folder reader's result.
        if (entry.name[0] == '.')
            continue;
        // A folder counts whatever its name, since the pattern applies to files alone; the .txt
        // files end up in neither list.
        if (entry.type == DT_DIR)
            folders.push_back(entry.name);
        else if (entry.name.ends_with(".mp3"))
            tracks.push_back(entry.name);
    }
    EXPECT_EQ(read.contents.subFolders, folders);
    Names files;
    for (std::size_t i = 0; i < read.contents.files.size(); ++i)
        files.emplace_back(read.contents.files.bytes(i));
    EXPECT_EQ(files, tracks);

    // And the walk's reader: every entry but . and .., with its kind.
    const TreeFolderRead tree = readTreeFolderEntries(folder, nullptr);
    ASSERT_TRUE(tree.read);
    // Kind and hidden mark are written into the string, so one comparison covers name, kind, mark
    // and order. The folder .track0, for instance, becomes ".track0/ hidden".
    Names walked, straightWalk;
    for (const TreeEntry& entry : tree.entries)
        walked.push_back(std::string(tree.nameOf(entry)) + (entry.kind == TreeEntryKind::Folder ? "/" : "") +
                         (entry.hidden ? " hidden" : ""));
    for (const Straight& entry : straight)
        if (entry.name != "." && entry.name != "..")
            straightWalk.push_back(entry.name + (entry.type == DT_DIR ? "/" : "") +
                                   (entry.name[0] == '.' ? " hidden" : ""));
    EXPECT_EQ(walked, straightWalk);
}

TEST_F(HashRangeSearch, RangesOfAnyWidthTogetherGiveEveryEntryOnceInOrder)
{
    const std::string folder = tree.dir("Ranges");
    fill(folder, 2000);
    if (!hashOrdered(folder))
        GTEST_SKIP() << "the temporary folder is not an indexed ext4 directory";
    const std::vector<Straight> straight = straightRead(folder);
    // With . and .. the straight read has 2002 entries, so last is 2001 and the entry numbers used
    // in the table all lie within it.
    const std::size_t last = straight.size() - 1;
    const auto at = [&](std::size_t i) { return straight[i].position; };
    // A border slightly above entry i's own position: entry i stays in the range before it and the
    // following entry goes to the range after it, as long as `by` does not exceed the gap between
    // the two.
    const auto after = [&](std::size_t i, std::uint64_t by) { return straight[i].position + by; };

    struct Case {
        const char* name;
        std::size_t from; // the entry range 0 starts at
        // Rising positions: a range ends where the next one starts, and the last range runs to the
        // end of the folder.
        std::vector<std::uint64_t> starts;
    };
    // Borders at entries 700 and 701 leave a range that holds entry 700 alone. Borders 1 and 2
    // past entry 800 leave a range with nothing between them, which still has to produce a share,
    // though an empty one.
    const std::vector<Case> cases = {
        {"borders on entries", 0, {at(0), at(500), at(1000), at(1500)}},
        {"borders between entries", 3, {at(3), after(400, 1), after(900, 7), after(1700, 1)}},
        {"a range of one entry", 0, {at(0), at(700), at(701), at(1200)}},
        {"a range of one entry, borders between", 0, {at(0), after(699, 1), after(700, 1), at(1200)}},
        {"an empty range", 0, {at(0), after(800, 1), after(800, 2), at(1300)}},
        {"empty ranges one after another",
         10,
         {at(10), after(800, 1), after(800, 2), after(800, 3), at(900)}},
        {"ranges past the last entry", 0, {at(0), at(1000), after(last, 1), after(last, 2)}},
        {"the last entry alone", 0, {at(0), at(last)}},
        {"one range", 42, {at(42)}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const FolderFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY));
        EntryBatches batches(fd.get(), 4096);
        // Range 0 is read through these batches, so they have to stand at its start before
        // readHashRanges is called.
        ASSERT_TRUE(batches.seek(row.starts[0]));
        HashRanges ranges;
        ranges.starts = row.starts;
        // Counting from 1 leaves one descriptor fewer than starts, as range 0 has the one above.
        // Each is opened anew rather than duplicated, because duplicates share one read position
        // and the ranges would move each other along.
        for (std::size_t i = 1; i < row.starts.size(); ++i)
            ranges.fds.emplace_back(open(folder.c_str(), O_RDONLY | O_DIRECTORY));
        // Range 0's share is there beforehand; the call has to add one for each further range, as
        // the size check below expects.
        std::vector<Names> shares(1);
        auto make = makeNames;
        auto take = takeName;
        const RangesEnd end = readHashRanges(batches, std::move(ranges), shares, make, take);
        EXPECT_TRUE(end.end.read);
        EXPECT_TRUE(end.ordered);
        EXPECT_EQ(shares.size(), row.starts.size());
        EXPECT_EQ(together(shares), namesOf(straight, row.from));
    }
}

TEST_F(HashRangeSearch, AFolderWithoutHashOrderIsReadStraightThrough)
{
    TmpfsMount mount(tree.path("Memory"), "64m");
    if (!mount.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    // As many entries as in the big ext4 folder, so it is not a small size that keeps this read in
    // one share.
    fill(tree.path("Memory"), 40000);
    const auto search = searchFolderInShares(tree.path("Memory"), makeNames, takeName);
    ASSERT_TRUE(search.end.read);
    EXPECT_EQ(search.shares.size(), 1u);
    EXPECT_EQ(together(search.shares), namesOf(straightRead(tree.path("Memory"))));
}

TEST_F(HashRangeSearch, EveryRangeCountsItsEntriesAndAStopOrAFailureInAnyOfThemEndsTheRead)
{
    const std::string folder = tree.dir("Stopped");
    fill(folder, 40000);
    if (!hashOrdered(folder))
        GTEST_SKIP() << "the temporary folder is not an indexed ext4 directory";
    ReadProgress progress;
    const FolderRead read = readFolderEntries(folder, PatternList(), FolderParts::Both, &progress);
    EXPECT_TRUE(read.read);
    // The floor is 1,000 below the 40,000 entries made, so the test does not depend on the last
    // few being counted, yet the ranges must add to the same counter to reach it.
    EXPECT_GE(progress.entries.load(), 39000u);

    // Stopped by whichever range takes the 30,000th entry.
    std::atomic<int> taken{0};
    const auto search =
        searchFolderInShares(folder, makeNames, [&](Names& share, const RawEntry& entry, int) {
            share.emplace_back(entry.name);
            // True for the first 29,999 calls, false for the 30,000th and for those after it, so a
            // range still running is told to stop as well.
            return ++taken < 30000;
        });
    EXPECT_FALSE(search.end.read);
    // A stop is told apart from a failure: the read did not finish, yet there is no error, and the
    // names collected so far are not handed out.
    EXPECT_FALSE(search.end.error);
    EXPECT_TRUE(search.shares.empty());

    // Out of memory in the last range, on a thread of its own: thrown to the
    // caller, as a straight read throws it, for the listing to be left empty.
    const std::string lastName = straightRead(folder).back().name;
    EXPECT_THROW(searchFolderInShares(folder, makeNames,
                                      [&](Names&, const RawEntry& entry, int) {
                                          if (entry.name == lastName)
                                              throw std::bad_alloc();
                                          return true;
                                      }),
                 std::bad_alloc);
}
