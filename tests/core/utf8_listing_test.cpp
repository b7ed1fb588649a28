#include "core/listing_engine.h"
#include "core/utf.h"
#include "core/utf8_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sorvanta {
namespace {

// The engine is handed the names, so it never reads.
class NoReader : public FolderReader {
public:
    FolderRead readFolder(std::string_view, const PatternList&, FolderParts, ReadProgress*) const override
    {
        ADD_FAILURE() << "read";
        return FolderRead::failed();
    }
};

Listing listingOf(const std::vector<std::string>& names, const std::u16string& folder, ListingOptions options,
                  const std::u16string& patterns = u"*.*")
{
    NameList files;
    for (const std::string& name : names)
        files.addIfMatches(name, PatternList(u"*.*"));
    ListingRequest request;
    request.folder = folder;
    request.mode = ListingMode::Files;
    request.filePatterns = patterns;
    request.files = std::move(files);
    request.options = options;
    return runListing(std::move(request), NoReader());
}

std::string utf8Of(const Listing& listing, const Utf8Lines& lines)
{
    std::string written(utf8ListingRoom(listing.files, lines) + 1, '\x01');
    const char* end = writeUtf8Listing(written.data(), listing.files, lines);
    EXPECT_LT(end, written.data() + written.size()) << "wrote past its room";
    written.resize(static_cast<std::size_t>(end - written.data()));
    std::string appended = "kept:";
    appendUtf8Listing(appended, listing.files, lines);
    EXPECT_EQ(appended, "kept:" + written);
    return written;
}

// The names' bytes written as UTF-8 give the bytes of the listing's text,
// for every shape the window writes so: what the pane's document and the
// clipboard hold must not depend on the path the text took.
TEST(Utf8Listing, IsTheListingsTextAsUtf8)
{
    const std::vector<std::string> names = {
        "track10.mp3", "track9.mp3", "Track9.mp3", "曲2.mp3", "\xFF\xFE.mp3", "\xE6\x9B.mp3",
        "\xED\xA0\x80.x", "line\nbreak.mp3", "cr\r.mp3", "README", ".profile", "song.live.mp3",
        "\xF0\x90\x90\x80.mid", "\xEF\xBF\xBD.wav", "a.\xFF",
        // Past the first eight bytes, which are looked at together.
        "0123456789\xFF-abcdefgh.mp3", "long-name-with\r-in-it.mp3", "twelve-bytes\n", "曲曲曲曲曲曲.mp3"};
    struct Row {
        const char* name;
        std::u16string folder;
        ListingOptions options;
        std::u16string patterns;
    } rows[] = {
        {"plain", u"/m", {}, u"*.*"},
        {"numbered", u"/m", {true, false, true, 0, u'/'}, u"*.*"},
        {"full path", u"/曲\r集", {false, true, true, 0, u'/'}, u"*.*"},
        {"full path at the root", u"/", {true, true, true, 0, u'/'}, u"*.*"},
        {"without extension", u"/m", {true, true, false, 0, u'/'}, u"*.*"},
        {"a negative cut shows no folder", u"/m", {false, true, false, -2, u'/'}, u"*.*"},
        {"a type group", u"C:\\曲", {true, true, true, 0, u'\\'}, u"*.mp3;*.MID"},
        {"nothing matches", u"/m", {true, false, true, 0, u'/'}, u"*.zip"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Listing listing = listingOf(names, row.folder, row.options, row.patterns);
        ASSERT_TRUE(listing.writesFromBytes());
        EXPECT_EQ(utf8Of(listing, listing.utf8Lines()), utf16ToUtf8(listing.text()));
    }
    EXPECT_FALSE(listingOf(names, u"/m", {false, false, true, 1, u'/'}).writesFromBytes());
}

// A listing of many names is written in shares by several threads: the
// numbers run on across the shares' borders, each entry ends once, and bytes
// to be replaced at a border are replaced.
TEST(Utf8Listing, ManyNamesWrittenInSharesAreTheListingsText)
{
    const std::string tails[] = {".mp3", "\xFF.mp3", "\nx.mp3", "曲.mid", "\xE6\x9B.mp3", ".live.mp3"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 100003; ++i) {
        std::string name = std::to_string(i);
        name += tails[i % 6];
        names.push_back(std::move(name));
    }
    const struct {
        const char* name;
        ListingOptions options;
    } rows[] = {
        {"plain", {}},
        {"numbered, full path", {true, true, true, 0, u'/'}},
        {"numbered, without extension", {true, false, false, 0, u'/'}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Listing listing = listingOf(names, u"/曲", row.options);
        ASSERT_TRUE(listing.writesFromBytes());
        EXPECT_EQ(utf8Of(listing, listing.utf8Lines()), utf16ToUtf8(listing.text()));

        // As standard output: bytes kept, each entry ended, the last one too.
        Utf8Lines lines = listing.utf8Lines();
        lines.keepInvalidBytes = true;
        lines.entryEnd = "\n";
        lines.endAfterLast = true;
        const std::string out = utf8Of(listing, lines);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<std::ptrdiff_t>(names.size()));
        const auto kept = std::count_if(names.begin(), names.end(), [](const std::string& name) {
            return name.find('\xFF') != name.npos;
        });
        EXPECT_EQ(std::count(out.begin(), out.end(), '\xFF'), kept);
        EXPECT_TRUE(out.ends_with("\n"));
    }
}

// Standard output keeps the names' bytes: a byte that is not UTF-8 as it is,
// a line break only where asked; each entry ended, the last one too.
TEST(Utf8Listing, KeepsBytesWhereAsked)
{
    const Listing listing = listingOf({"b\nx.mp3", "a\xFF.mp3"}, u"/m", {true, false, true, 0, u'/'});
    struct Row {
        const char* name;
        bool keepInvalidBytes, keepLineBreaks;
        std::string_view end;
        std::string expected;
    } rows[] = {
        {"as the pane", false, false, "\r\n", "1 a\xEF\xBF\xBD.mp3\r\n2 b\xEF\xBF\xBDx.mp3\r\n"},
        {"bytes kept", true, false, "\n", "1 a\xFF.mp3\n2 b\xEF\xBF\xBDx.mp3\n"},
        {"line breaks kept", true, true, std::string_view("\0", 1),
         std::string("1 a\xFF.mp3\0"
                     "2 b\nx.mp3\0",
                     19)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Utf8Lines lines = listing.utf8Lines();
        lines.keepInvalidBytes = row.keepInvalidBytes;
        lines.keepLineBreaks = row.keepLineBreaks;
        lines.entryEnd = row.end;
        lines.endAfterLast = true;
        EXPECT_EQ(utf8Of(listing, lines), row.expected);
    }
}

} // namespace
} // namespace sorvanta
