/*
 * Checks how a folder becomes the name and path of its listing file, and how that file's text is
 * encoded and read back. The separator is an argument, so Windows and POSIX paths are both tested
 * on one platform.
 */
#include "core/export_naming.h"
#include "core/file_text.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(ExportNaming, BaseNameOverATable)
{
    struct Row {
        std::u16string_view folder;
        char16_t separator;
        std::u16string_view rootLabel, baseName;
    };
    // A drive gives its letter in upper case, other folders their last component. The label serves
    // the bare root alone, with its separator replaced (a/b becomes a_b), and root stands in for
    // an empty label.
    const Row rows[] = {
        {u"C:", u'\\', u"", u"C"},
        {u"d:", u'\\', u"", u"D"},
        {u"C:\\Data\\old.backup", u'\\', u"", u"old.backup"},
        {u"C:\\Data\\My Photos", u'\\', u"", u"My Photos"},
        {u"/home/u/Music", u'/', u"", u"Music"},
        {u"/", u'/', u"", u"root"},
        {u"/", u'/', u"Debian", u"Debian"},
        {u"/", u'/', u"a/b", u"a_b"},
        {u"/media/usb", u'/', u"Debian", u"usb"},
        {u"", u'/', u"Debian", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.folder.begin(), row.folder.end()));
        EXPECT_EQ(exportBaseName(row.folder, row.separator, row.rootLabel), row.baseName);
    }
}

TEST(ExportNaming, PickedFolderAndFilePath)
{
    EXPECT_EQ(trimPickedFolder(u"C:\\", u'\\'), u"C:");
    EXPECT_EQ(trimPickedFolder(u"C:\\Data", u'\\'), u"C:\\Data");
    EXPECT_EQ(trimPickedFolder(u"C:\\Data\\\\", u'\\'), u"C:\\Data\\"); // at most one removed
    // The root keeps its separator, since trimming it would leave an empty path.
    EXPECT_EQ(trimPickedFolder(u"/", u'/'), u"/");
    EXPECT_EQ(trimPickedFolder(u"/srv/", u'/'), u"/srv");

    EXPECT_EQ(listingFilePath(u"C:", u"C", u'\\'), u"C:\\C.txt");
    EXPECT_EQ(listingFilePath(u"C:\\Data\\Photos", u"Photos", u'\\'), u"C:\\Data\\Photos\\Photos.txt");
    // The root already ends in a separator; adding another would give //root.txt.
    EXPECT_EQ(listingFilePath(u"/", u"root", u'/'), u"/root.txt");
    EXPECT_EQ(listingFilePath(u"/home/u", u"Music", u'/'), u"/home/u/Music.txt");
}

TEST(ExportNaming, TrimAtNull)
{
    EXPECT_EQ(trimAtNull(u"abc"), u"abc");
    // The explicit length carries the null into the view; from the pointer alone the view would
    // end before it.
    EXPECT_EQ(trimAtNull(std::u16string_view(u"\0abc", 4)), u"");
    EXPECT_EQ(trimAtNull(std::u16string_view(u"ab\0cd", 5)), u"ab");
}

namespace {

// An 8-bit encoding that holds only ASCII, as a code page holds only its own
// characters.
class AsciiCodec : public TextCodec {
public:
    std::string encodeText(std::u16string_view text) const override
    {
        std::string out;
        for (char16_t c : text)
            out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        return out;
    }
    std::u16string decodeText(std::string_view bytes) const override
    {
        return std::u16string(bytes.begin(), bytes.end());
    }
    // Answers false exactly where encodeText would write '?', so encodeFileText can turn to UTF-8
    // before a character is lost.
    bool canEncode(std::u16string_view text) const override
    {
        for (char16_t c : text) {
            if (c >= 0x80)
                return false;
        }
        return true;
    }
};

} // namespace

TEST(FileText, PlatformEncodingWhenItHoldsEverythingElseUtf8WithAMark)
{
    AsciiCodec platform;
    EXPECT_EQ(encodeFileText(platform, u"a.mp3\r\n"), "a.mp3\r\n");
    EXPECT_EQ(encodeFileText(platform, u"曲.mp3\r\n"), "\xEF\xBB\xBF\xE6\x9B\xB2.mp3\r\n");
    // One text for each branch: the first is stored in the platform encoding, the second as UTF-8,
    // whose mark must not reappear in the decoded text.
    for (std::u16string_view text : {std::u16string_view(u"a.mp3\r\n"), std::u16string_view(u"曲😀\r\n")}) {
        EXPECT_EQ(decodeFileText(platform, encodeFileText(platform, text)), text);
    }
}
