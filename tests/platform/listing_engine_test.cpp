// The listing engine over real folders, read through the platform's folder
// reader: what the window, the command line and a worker all call.
#include "core/listing_engine.h"
#include "platform/directory_reader.h"

#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sorvanta;
using sorvanta::test::TempTree;

namespace {

#ifdef _WIN32
constexpr char16_t kSep = u'\\';
#else
constexpr char16_t kSep = u'/';
#endif

// The path type reads the narrow string in the system's own encoding, which is UTF-8 on Linux, and
// gives it back as UTF-16.
std::u16string text16(const std::string& native)
{
    return std::filesystem::path(native).u16string();
}

class ListingEngineTest : public ::testing::Test {
protected:
    TempTree tree;
    DirectoryReader platform; // the engine asks nothing else of the platform

    // Names the folder twice: nativeFolder is the spelling the reader opens, folder the UTF-16
    // text that full paths are built from. A test that changes one has to change the other to
    // match. The folder need not exist, which the tests with a missing folder make use of.
    ListingRequest request(const std::string& folder, ListingMode mode, std::u16string patterns = u"*.*")
    {
        ListingRequest r;
        r.nativeFolder = tree.path(folder);
        r.folder = text16(r.nativeFolder);
        r.mode = mode;
        r.filePatterns = std::move(patterns);
        r.options.separator = kSep;
        return r;
    }
};

} // namespace

TEST_F(ListingEngineTest, FilesOfTheGroupInNaturalOrderWithoutHiddenOnesOrFolders)
{
    tree.file("Music/track10.mp3");
    tree.file("Music/track2.MP3");
    tree.file("Music/a.wav");
    tree.file("Music/notes.txt");
    tree.file("Music/.hidden.mp3");
    tree.dir("Music/Jazz.mp3");
    const Listing listing = runListing(request("Music", ListingMode::Files, u"*.mp3;*.wav"), platform);
    EXPECT_TRUE(listing.folderRead);
    // Natural order compares runs of digits as numbers, so 2 comes before 10, and the pattern
    // takes .MP3 as well as .mp3. The lines are joined with CR LF on both systems, with none after
    // the last.
    EXPECT_EQ(listing.text(), u"a.wav\r\ntrack2.MP3\r\ntrack10.mp3");
    ASSERT_EQ(listing.files.size(), 3u);
    EXPECT_EQ(listing.files[2], u"track10.mp3");
    EXPECT_TRUE(listing.subFolders.empty()) << "a file listing reads no sub-folders";
}

TEST_F(ListingEngineTest, SubFoldersReadByTheEngineAreFullPathsInNaturalOrder)
{
    tree.dir("Root/Disc10");
    tree.dir("Root/Disc9");
    tree.dir("Root/.cache");
    // A plain file named like its neighbours, so that nothing but its kind can keep it out of the
    // list.
    tree.file("Root/Disc1");
    ListingRequest r = request("Root", ListingMode::SubFolders);
    r.options.numbered = true;
    r.options.fullPath = true;
    const Listing listing = runListing(r, platform);
    const std::u16string root = r.folder + kSep;
    // The numbers belong to the text alone; subFolders holds the bare paths, ready to be opened.
    EXPECT_EQ(listing.subFolders, (std::vector<std::u16string>{root + u"Disc9", root + u"Disc10"}));
    EXPECT_EQ(listing.text(), u"1 " + root + u"Disc9\r\n2 " + root + u"Disc10");
}

TEST_F(ListingEngineTest, SubFoldersGivenByTheFolderListAreListedAsGiven)
{
    tree.dir("Root/OnDisk");
    ListingRequest r = request("Root", ListingMode::SubFolders);
    // Neither of these exists on disk, while OnDisk does, so a read of the folder would show in
    // the text.
    r.subFolders = std::vector<std::u16string>{r.folder + kSep + u"Shown", r.folder + kSep + u"Too"};
    // One character is cut from the front of each name: Shown becomes hown and Too becomes oo.
    r.options.cutCount = 1;
    EXPECT_EQ(runListing(r, platform).text(), u"hown\r\noo");
}

// The folder list's one read handed on: the engine reads nothing (the folder
// is gone here) and filters and sorts what it was given.
TEST_F(ListingEngineTest, FilesGivenFromTheSameActionAreFilteredAndSortedWithoutAnotherRead)
{
    ListingRequest r = request("Missing", ListingMode::Files, u"*.mp3");
    tree.file("Read/b10.mp3");
    tree.file("Read/B2.MP3");
    tree.file("Read/notes.txt");
    // Read without a pattern, so notes.txt is handed on too and it is left to the engine to drop
    // it.
    FolderRead read = readFolderEntries(tree.path("Read"), PatternList(), FolderParts::Both);
    ASSERT_TRUE(read.read);
    // Having the files set is what spares the read. Without them this request would fail on its
    // missing folder, as the next test shows.
    r.files = std::move(read.contents.files);
    const Listing listing = runListing(r, platform);
    // Files handed in count as a folder that was read, even though nothing was opened for this
    // listing.
    EXPECT_TRUE(listing.folderRead);
    EXPECT_EQ(listing.text(), u"B2.MP3\r\nb10.mp3");
    EXPECT_EQ(listing.files.size(), 2u);
}

TEST_F(ListingEngineTest, AFolderThatCannotBeReadListsNoFiles)
{
    ListingRequest r = request("Missing", ListingMode::Files);
    const Listing listing = runListing(r, platform);
    // The failure is reported by this flag and not by an exception; the empty text alone would
    // look the same as that of an empty folder.
    EXPECT_FALSE(listing.folderRead);
    EXPECT_EQ(listing.text(), u"");
    EXPECT_EQ(listing.files.size(), 0u);
}

TEST_F(ListingEngineTest, TheTextWrittenIntoACallersBufferIsTheTextItself)
{
    for (int i = 0; i < 300; ++i)
        tree.file("Many/t" + std::to_string(i) + ".mp3");
    ListingRequest r = request("Many", ListingMode::Files, u"*.mp3");
    r.options.withExtension = false;
    const Listing listing = runListing(r, platform);
    // writeText gets a bare pointer and no length, so the buffer must already hold textLength()
    // characters. The # filler would give away a place left unwritten.
    std::u16string buffer(listing.textLength(), u'#');
    listing.writeText(buffer.data());
    EXPECT_EQ(buffer, listing.text());
    EXPECT_EQ(buffer.substr(0, 8), u"t0\r\nt1\r\n");
    // Natural order ends with t299; plain text order would end with t99.
    EXPECT_EQ(buffer.substr(buffer.size() - 4), u"t299");
}

TEST_F(ListingEngineTest, NamesOutsideTheAnsiCodePageOpenAndListWhole)
{
    // Neither name is in code page 932: a folder list holding the 8-bit path
    // made them "?", which opens nothing.
    const std::u8string folderName = u8"Ω€é 한글";
    const std::u8string fileName = u8"곡€.mp3";
    const std::filesystem::path parent = std::filesystem::path(tree.dir("Wide"));
    std::filesystem::create_directories(parent / folderName / u8"내부");
    // Renamed into place: std::filesystem takes wide names on Windows, where
    // an ofstream might not.
    tree.file("Wide/plain.mp3");
    std::filesystem::rename(parent / "plain.mp3", parent / folderName / fileName);

    const Listing above = runListing(request("Wide", ListingMode::SubFolders), platform);
    const std::u16string folder = text16(tree.path("Wide")) + kSep + u"Ω€é 한글";
    EXPECT_EQ(above.subFolders, std::vector<std::u16string>{folder});

    // The folder opens by its parent's native path and its name as read.
    const FolderRead wide = readFolderEntries(tree.path("Wide"), PatternList(), FolderParts::SubFolders);
    ASSERT_TRUE(wide.read);
    ASSERT_EQ(wide.contents.subFolders.size(), 1u);
    const std::string nativeName = wide.contents.subFolders[0];
    // The u8 literal is UTF-8, so this byte comparison holds the reader to UTF-8 names on both
    // systems.
    EXPECT_EQ(nativeName, std::string(folderName.begin(), folderName.end()));
    ListingRequest inside = request("Wide", ListingMode::Files, u"*.mp3");
    // The separator is ASCII, so narrowing it to char loses nothing. The native path grows by the
    // name just as it was read, with no trip through UTF-16 on the way.
    inside.nativeFolder += static_cast<char>(kSep) + nativeName;
    inside.folder = folder;
    const Listing listing = runListing(inside, platform);
    EXPECT_TRUE(listing.folderRead);
    EXPECT_EQ(listing.text(), u"곡€.mp3");
    const FolderRead within = readFolderEntries(inside.nativeFolder, PatternList(), FolderParts::SubFolders);
    ASSERT_TRUE(within.read);
    EXPECT_EQ(within.contents.subFolders, std::vector<std::string>{"\xEB\x82\xB4\xEB\xB6\x80"}); // 내부
}

TEST_F(ListingEngineTest, AFollowedReadCountsItsEntriesAndACancelledOneListsNothing)
{
    for (int i = 0; i < 300; ++i)
        tree.file("Many/t" + std::to_string(i) + ".mp3");
    ListingRequest r = request("Many", ListingMode::Files, u"*.mp3");
    ReadProgress progress;
    EXPECT_EQ(runListing(r, platform, &progress).files.size(), 300u);
    EXPECT_GE(progress.entries.load(), 256u); // counted as the read went
    EXPECT_TRUE(progress.folderRead.load());

    ReadProgress cancelled;
    // Set before the read begins, so a folder that reads well in the lines above now ends like one
    // that could not be opened.
    cancelled.cancelled = true;
    const Listing listing = runListing(r, platform, &cancelled);
    EXPECT_FALSE(listing.folderRead);
    EXPECT_EQ(listing.files.size(), 0u);
    EXPECT_EQ(listing.text(), u"");
}
