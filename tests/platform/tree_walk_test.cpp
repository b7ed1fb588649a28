// The walk down sub-folders over real folders, read through the platform's
// tree reader: the depth, the exclusions, hidden entries, links and loops,
// and which folders are opened at all.
#include "core/tree_walk.h"
#include "platform/directory_reader.h"
#include "platform/tree_directory_reader.h"

#include "../support/temp_tree.h"
#ifndef _WIN32
#include "../support/music_tree.h"
#include "../support/tmpfs_mount.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace sorvanta;
using sorvanta::test::TempTree;

namespace {

#ifdef _WIN32
constexpr char16_t kSep = u'\\';
#else
constexpr char16_t kSep = u'/';
#endif

// The real reader, with every folder it opens written down; sibling
// folders are read on several threads.
class LoggedReader : public TreeReader {
public:
    TreeFolderRead readTreeFolder(std::string_view nativeFolder, ReadProgress* progress) const override
    {
        {
            // Held for the note alone and let go before the read, so sibling folders can still be
            // read side by side.
            const std::lock_guard lock(mutex);
            reads.emplace_back(nativeFolder);
        }
        return real.readTreeFolder(nativeFolder, progress);
    }
    // Passed on without a note: asking who a folder is does not count as reading it, so `reads`
    // tells just which folders were listed.
    IdentityRead folderIdentity(std::string_view nativeFolder) const override
    {
        return real.folderIdentity(nativeFolder);
    }
    TreeDirectoryReader real;
    // Mutable, like the list below, because the reader's methods are const and still have to write
    // down what they open.
    mutable std::mutex mutex;
    mutable std::vector<std::string> reads; // read once the walk has ended
};

// One path to a line, so a single string comparison checks contents and order together. An empty
// listing gives an empty string.
std::string lines(const TreeListing& listing)
{
    std::string out;
    for (std::size_t i = 0; i < listing.size(); ++i)
        out += std::filesystem::path(std::u16string(listing.path(i))).string() + "\n";
    return out;
}

class TreeWalkTest : public ::testing::Test {
protected:
    TempTree tree;
    LoggedReader reader;

    // Each walk uses the fixture's one reader and one progress. The notes in reader.reads pile up
    // from walk to walk, so a test that walks again and counts afresh clears them first; a
    // cancellation has to be set in progress before the call.
    TreeListing walk(const std::string& folder, ListingMode mode, TreeOptions options,
                     std::u16string patterns = u"*.mp3")
    {
        ListingRequest request;
        request.nativeFolder = tree.path(folder);
        request.folder = std::filesystem::path(request.nativeFolder).u16string();
        request.mode = mode;
        request.filePatterns = std::move(patterns);
        request.options.separator = kSep;
        return walkTree(request, options, reader, &progress);
    }
    // Compares whole paths as text, so the folder must be written with the separators the walk
    // itself uses, such as M\\Secret on Windows. It takes no lock and is meant for after the walk
    // has returned.
    std::size_t readsOf(const std::string& folder) const
    {
        return static_cast<std::size_t>(
            std::count(reader.reads.begin(), reader.reads.end(), tree.path(folder)));
    }
    ReadProgress progress;
};

// Depth 0 stays with the listed folder's own entries, and each further level goes one layer of
// sub-folders down.
TreeOptions depth(int levels)
{
    TreeOptions options;
    options.depth = levels;
    return options;
}

} // namespace

TEST_F(TreeWalkTest, DepthFirstTheFolderOwnFilesBeforeItsSubFolders)
{
    tree.file("M/z.mp3");
    tree.file("M/a.mp3");
    tree.file("M/B/b.mp3");
    tree.file("M/a10/x.mp3");
    tree.file("M/a9/x.mp3");
    tree.file("M/B/C/c.mp3");
    const TreeListing listing = walk("M", ListingMode::Files, depth(2));
    ASSERT_TRUE(listing.folderRead);
    const std::string sep(1, static_cast<char>(kSep));
    // a9 comes before a10 because digits compare as numbers, and B after both because case does
    // not count; by plain character codes B would come first. Each folder's files stand ahead of
    // its sub-folders, so b.mp3 precedes C/c.mp3.
    EXPECT_EQ(lines(listing), "a.mp3\nz.mp3\na9" + sep + "x.mp3\na10" + sep + "x.mp3\nB" + sep + "b.mp3\nB" +
                                  sep + "C" + sep + "c.mp3\n");
    // M, a9, a10, B and B/C make five, the listed folder included.
    EXPECT_EQ(progress.folders.load(), 5u);
    EXPECT_GE(progress.entries.load(), 9u);
}

TEST_F(TreeWalkTest, ATopFolderThatCannotBeReadListsNothingWithItsReason)
{
    const TreeListing listing = walk("gone", ListingMode::Files, depth(3));
    EXPECT_FALSE(listing.folderRead);
    EXPECT_TRUE(listing.readError);
    EXPECT_EQ(listing.size(), 0u);
}

TEST_F(TreeWalkTest, ACancelledWalkListsNothing)
{
    tree.file("M/A/a.mp3");
    progress.cancelled.store(true);
    const TreeListing listing = walk("M", ListingMode::Files, depth(3));
    // A cancelled walk reports its folder as not read, so its empty listing cannot be taken for
    // that of an empty folder.
    EXPECT_FALSE(listing.folderRead);
    EXPECT_EQ(listing.size(), 0u);
}

#ifdef _WIN32
TEST_F(TreeWalkTest, TheHiddenAttributeLeavesAnEntryOutUnlessAsked)
{
    tree.file("M/Shown/a.mp3");
    tree.file("M/Secret/b.mp3");
    tree.file("M/c.mp3");
    ASSERT_TRUE(
        SetFileAttributesW(std::filesystem::path(tree.path("M/Secret")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(
        SetFileAttributesW(std::filesystem::path(tree.path("M/c.mp3")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(lines(walk("M", ListingMode::Files, depth(1))), "Shown\\a.mp3\n");
    // The hidden folder is not merely left out of the lines, it is not opened either.
    EXPECT_EQ(readsOf("M\\Secret"), 0u);
    TreeOptions hidden = depth(1);
    hidden.hidden = true;
    // The hidden file now comes first, as M's own files precede its sub-folders, and both Secret
    // and its track appear.
    EXPECT_EQ(lines(walk("M", ListingMode::Files, hidden)), "c.mp3\nSecret\\b.mp3\nShown\\a.mp3\n");
}

// A symbolic link to a folder elsewhere is listed but gone into only when
// asked; one back up ends at once, known by its volume serial and file ID.
TEST_F(TreeWalkTest, LinksToFoldersAreFollowedOnlyWhenAsked)
{
    tree.file("M/A/a.mp3");
    tree.file("Elsewhere/x.mp3");
    // Both paths are made absolute within the temporary tree. The last flag lets an ordinary
    // account make links where the system's settings permit it; where it fails, the result is 0
    // and the test is skipped.
    const auto link = [&](const std::string& at, const std::string& target) {
        return CreateSymbolicLinkW(
            std::filesystem::path(tree.path(at)).c_str(), std::filesystem::path(tree.path(target)).c_str(),
            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    };
    if (!link("M\\Other", "Elsewhere") || !link("M\\A\\up", "M"))
        GTEST_SKIP() << "symbolic links cannot be made here (" << GetLastError() << ")";
    // Wine makes the link but neither lists it nor follows it.
    const DWORD attributes = GetFileAttributesW(std::filesystem::path(tree.path("M\\Other")).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        GTEST_SKIP() << "a symbolic link made here is not seen as a folder";
    // Depth 3 would reach both links, so it is the option and not the depth that keeps the walk
    // out of them.
    EXPECT_EQ(lines(walk("M", ListingMode::Files, depth(3))), "A\\a.mp3\n");
    EXPECT_EQ(readsOf("Elsewhere"), 0u);
    EXPECT_EQ(readsOf("M\\Other"), 0u);
    TreeOptions follow = depth(3);
    follow.followLinks = true;
    reader.reads.clear();
    EXPECT_EQ(lines(walk("M", ListingMode::SubFolders, follow)), "A\nA\\up\nOther\n");
    EXPECT_EQ(readsOf("M\\Other"), 1u);
    EXPECT_EQ(readsOf("M\\A\\up"), 0u);
}
#else
TEST_F(TreeWalkTest, TheFixedTreeByDepthModeAndOptions)
{
    test::makeMusicTree(tree);
    struct Row {
        const char* name;
        ListingMode mode;
        int depth;
        std::u16string exclusions;
        bool hidden, follow;
        std::string expected;
    };
    // A folder listing names the sub-folders of the top at depth 0, while a file listing needs
    // depth 1 to reach the files in them. Exclusions work on folders and files alike: node_modules
    // and Bebop drop folders, *.live.mp3 drops Jazz/b.live.mp3. Other is a link, so its name is
    // listed in either case, but its x.mp3 appears only when links are followed.
    const std::vector<Row> table = {
        {"files, depth 0", ListingMode::Files, 0, u"", false, false, "intro.mp3\n"},
        {"files, depth 1", ListingMode::Files, 1, u"", false, false,
         "intro.mp3\nJazz/a.mp3\nJazz/b.live.mp3\nLocked/h.mp3\nnode_modules/g.mp3\nRock/e.mp3\n"},
        {"files, depth 2", ListingMode::Files, 2, u"", false, false,
         "intro.mp3\nJazz/a.mp3\nJazz/b.live.mp3\nJazz/Bebop/c.mp3\nLocked/h.mp3\nnode_modules/g.mp3\nRock/"
         "e.mp3\n"},
        {"files, depth 2, excluded", ListingMode::Files, 2, u"node_modules;*.live.mp3;Bebop", false, false,
         "intro.mp3\nJazz/a.mp3\nLocked/h.mp3\nRock/e.mp3\n"},
        {"files, depth 1, hidden", ListingMode::Files, 1, u"", true, false,
         ".hidden.mp3\nintro.mp3\n.cache/f.mp3\nJazz/a.mp3\nJazz/b.live.mp3\nLocked/h.mp3\nnode_modules/"
         "g.mp3\n"
         "Rock/e.mp3\n"},
        {"files, depth 1, links followed", ListingMode::Files, 1, u"", false, true,
         "intro.mp3\nJazz/a.mp3\nJazz/b.live.mp3\nLocked/h.mp3\nnode_modules/g.mp3\nOther/x.mp3\nRock/"
         "e.mp3\n"},
        {"folders, depth 0", ListingMode::SubFolders, 0, u"", false, false,
         "Jazz\nLocked\nnode_modules\nOther\nRock\n"},
        {"folders, depth 1", ListingMode::SubFolders, 1, u"", false, false,
         "Jazz\nJazz/Bebop\nJazz/loop\nLocked\nnode_modules\nOther\nRock\n"},
        {"folders, depth 2, links followed", ListingMode::SubFolders, 2, u"node_modules", false, true,
         "Jazz\nJazz/Bebop\nJazz/Bebop/Deep\nJazz/loop\nLocked\nOther\nOther/Sub\nRock\n"},
        {"folders, depth 9, links followed and hidden", ListingMode::SubFolders, 9, u"", true, true,
         ".cache\nJazz\nJazz/Bebop\nJazz/Bebop/Deep\nJazz/loop\nLocked\nnode_modules\nOther\nOther/"
         "Sub\nRock\n"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        TreeOptions options = depth(row.depth);
        options.exclusions = row.exclusions;
        options.hidden = row.hidden;
        options.followLinks = row.follow;
        // The reader lives on from row to row; without this, Music would count as opened twice
        // from the second row on.
        reader.reads.clear();
        const TreeListing listing = walk("Music", row.mode, options);
        ASSERT_TRUE(listing.folderRead);
        EXPECT_EQ(lines(listing), row.expected);
        // Each folder opened once at most; an excluded or hidden one never.
        std::map<std::string, int> opened;
        // A path new to the map starts at 0 and becomes 1, so a second read of the same folder
        // makes it 2 and fails the check, naming the path.
        for (const std::string& read : reader.reads)
            EXPECT_EQ(++opened[read], 1) << read;
        // Each row that has exclusions names node_modules among them, so this one folder can stand
        // for the rule.
        if (!row.exclusions.empty()) {
            EXPECT_EQ(readsOf("Music/node_modules"), 0u);
        }
        if (!row.hidden) {
            EXPECT_EQ(readsOf("Music/.cache"), 0u);
        }
    }
}

TEST_F(TreeWalkTest, ALoopOfLinksEndsAtOnceAndListsEachLinkOnce)
{
    tree.file("M/A/a.mp3");
    // A relative target is taken from the folder the link stands in, here M/A, so .. leads to M.
    // The other link reaches the same folder by its full path, so the walk has to know M again in
    // both spellings.
    std::filesystem::create_directory_symlink("..", tree.path("M/A/up"));
    std::filesystem::create_directory_symlink(tree.path("M"), tree.path("M/A/top"));
    // Far deeper than the tree itself: a walk that went round the loop would give line upon line
    // before the depth stopped it.
    TreeOptions options = depth(1000);
    options.followLinks = true;
    const TreeListing listing = walk("M", ListingMode::SubFolders, options);
    EXPECT_EQ(lines(listing), "A\nA/top\nA/up\n");
    // Two reads, M and M/A, however deep it may go: the loop ends at once.
    EXPECT_EQ(reader.reads.size(), 2u);
}

TEST_F(TreeWalkTest, AFolderReachedTwiceIsEnteredOnce)
{
    tree.file("M/Real/a.mp3");
    std::filesystem::create_directory_symlink("Real", tree.path("M/Alias"));
    TreeOptions options = depth(3);
    options.followLinks = true;
    // Alias sorts first, so the real folder's files come under its name.
    EXPECT_EQ(lines(walk("M", ListingMode::Files, options)), "Alias/a.mp3\n");
    // Under its own name the folder is not opened at all. Having been entered as Alias, it is
    // known again by its identity, not by its path.
    EXPECT_EQ(readsOf("M/Real"), 0u);
}

TEST_F(TreeWalkTest, AnotherFileSystemIsCrossedOnlyWhenAsked)
{
    tree.file("M/a.mp3");
    test::TmpfsMount mount(tree.path("M/Mounted"), "64k");
    if (!mount.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    // Made after the mount, since a file put there earlier would be hidden beneath the mounted
    // file system.
    tree.file("M/Mounted/m.mp3");
    EXPECT_EQ(lines(walk("M", ListingMode::Files, depth(1))), "a.mp3\nMounted/m.mp3\n");
    TreeOptions options = depth(1);
    options.oneFileSystem = true;
    // The walk above did open M/Mounted, so its notes have to go before a count of 0 can hold.
    reader.reads.clear();
    EXPECT_EQ(lines(walk("M", ListingMode::Files, options)), "a.mp3\n");
    EXPECT_EQ(readsOf("M/Mounted"), 0u);
    // The mount point is an entry of M and is still listed by name; the option only keeps the walk
    // from going into it.
    EXPECT_EQ(lines(walk("M", ListingMode::SubFolders, options)), "Mounted\n");
}
#endif

namespace {

// What a folder read gave, in a form where the order no longer counts. The two readers may hand
// out entries in different orders, and the test below is about which entries they give.
struct SortedContents {
    std::vector<std::string> subFolders;
    std::vector<std::u16string> files;
    // Compares the two lists member by member, which EXPECT_EQ relies on.
    bool operator==(const SortedContents&) const = default;
};

// Works on copies and leaves the read's own contents as they were. The sort goes by plain
// character values, not in natural order, which is enough as both sides are sorted the same way.
SortedContents sorted(const FolderContents& contents)
{
    SortedContents out{contents.subFolders, {}};
    for (std::size_t i = 0; i < contents.files.size(); ++i)
        out.files.emplace_back(contents.files[i]);
    std::sort(out.subFolders.begin(), out.subFolders.end());
    std::sort(out.files.begin(), out.files.end());
    return out;
}

} // namespace

// The window takes its folder list and its files from the walk's read of
// the listed folder: they must be what the flat read gives, entry for entry.
TEST_F(TreeWalkTest, TheTreeReadHoldsWhatTheFlatReadHolds)
{
    tree.file("M/a.mp3");
    tree.file("M/notes.txt");
    tree.file("M/.hidden.mp3");
    tree.dir("M/.git");
    tree.file("M/Album/b.mp3");
#ifndef _WIN32
    // A link to a folder, one to a file, one to nothing and a named pipe: entries whose own type
    // does not settle whether they count as folder or file. Three of them end in .mp3, so the
    // pattern lets them through and both readers have to decide alike on the kind.
    std::filesystem::create_directory_symlink("Album", tree.path("M/album link"));
    std::filesystem::create_symlink("a.mp3", tree.path("M/file link.mp3"));
    std::filesystem::create_symlink("gone", tree.path("M/broken.mp3"));
    ASSERT_EQ(mkfifo(tree.path("M/pipe.mp3").c_str(), 0600), 0);
#else
    SetFileAttributesW(std::filesystem::path(tree.path("M/a.mp3")).c_str(), FILE_ATTRIBUTE_HIDDEN);
#endif
    const DirectoryReader flat;
    // One pattern for the tracks, one that takes everything and one that leaves a single text
    // file, so agreement does not rest on one kind of name.
    const std::u16string patterns[] = {u"*.mp3", u"*.*", u"*.txt"};
    for (const std::u16string& pattern : patterns) {
        SCOPED_TRACE(std::filesystem::path(pattern).string());
        const PatternList list(pattern);
        const FolderRead expected = flat.readFolder(tree.path("M"), list, FolderParts::Both);
        ASSERT_TRUE(expected.read);
        const TreeFolderRead read = reader.readTreeFolder(tree.path("M"), nullptr);
        ASSERT_TRUE(read.read);
        // The flat read gets the pattern beforehand. The tree read takes none, and flatContents
        // applies it afterwards to everything that was read, hidden entries included, so both ways
        // have to end with the same names.
        EXPECT_EQ(sorted(flatContents(read, list)), sorted(expected.contents));
    }
}
