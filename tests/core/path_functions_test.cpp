/*
 * Checks the functions that trim, split, join and normalise paths as text, and the choice of
 * target for a click on a folder. The separator is an argument of each call, so Windows and POSIX
 * paths are both covered whatever platform runs the tests. The paths are literals, and the tests
 * create none of these folders.
 */
#include "core/folder_click.h"
#include "core/path_functions.h"

#include <gtest/gtest.h>

using namespace sorvanta;

namespace {
// Keeps only the low byte of each unit, so 曲 is garbled. That is enough for trace labels; the
// comparisons use the full text.
std::string s8(std::u16string_view s)
{
    return std::string(s.begin(), s.end());
}
} // namespace

TEST(PathFunctions, TrimLastSeparator)
{
    struct Row {
        std::u16string_view in, out;
        char16_t sep;
    };
    const Row rows[] = {
        {u"C:\\Data\\", u"C:\\Data", u'\\'},
        {u"C:\\Data\\\\\\", u"C:\\Data", u'\\'},
        {u"C:\\", u"C:", u'\\'},
        {u"\\\\\\", u"\\\\\\", u'\\'},
        {u"", u"", u'\\'},
        {u"/home/u/", u"/home/u", u'/'},
        {u"/", u"/", u'/'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s8(row.in));
        EXPECT_EQ(trimLastSeparator(row.in, row.sep), row.out);
    }
}

// A forward slash ends the folder part even when the separator given is a backslash.
TEST(PathFunctions, FileNamePartTakesBothSeparators)
{
    struct Row {
        std::u16string_view in, out;
        char16_t sep;
    };
    const Row rows[] = {
        {u"C:\\Data\\song.mp3", u"song.mp3", u'\\'}, {u"C:/Data/song.mp3", u"song.mp3", u'\\'},
        {u"song.mp3", u"song.mp3", u'\\'},           {u"C:\\Data\\", u"", u'\\'},
        {u"/home/u/曲.mp3", u"曲.mp3", u'/'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s8(row.in));
        EXPECT_EQ(fileNamePart(row.in, row.sep), row.out);
    }
}

TEST(PathFunctions, OneUpFolderFullPassGivesTheFolderAboveAndTheTrimmedPath)
{
    struct Row {
        std::u16string_view in, result, writtenBack;
        char16_t sep;
    };
    const Row rows[] = {
        {u"C:\\Data\\song.mp3", u"C:\\Data", u"C:\\Data\\song.mp3", u'\\'},
        {u"C:\\Data\\Sub\\", u"C:\\Data", u"C:\\Data\\Sub", u'\\'},
        {u"C:\\a.txt", u"C:", u"C:\\a.txt", u'\\'},
        {u"C:\\", u"C:", u"C:", u'\\'},
        {u"song.mp3", u"song.mp3", u"song.mp3", u'\\'},
        {u"\\", u"", u"\\", u'\\'},
        {u"/home/u/a.mp3", u"/home/u", u"/home/u/a.mp3", u'/'},
        {u"/a.txt", u"", u"/a.txt", u'/'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(s8(row.in));
        const FolderAbove up = oneUpFolderFullPass(row.in, row.sep);
        EXPECT_EQ(up.folder, row.result);
        EXPECT_EQ(up.trimmedPath, row.writtenBack);
    }
}

TEST(PathFunctions, NormalForm)
{
    EXPECT_EQ(normalFolderPath(u"/home//u/./x/../", u'/'), u"/home/u");
    EXPECT_EQ(normalFolderPath(u"/..", u'/'), u"/");
    // The reverse of trimLastSeparator: here a bare drive gains its separator.
    EXPECT_EQ(normalFolderPath(u"C:", u'\\'), u"C:\\");
    EXPECT_EQ(normalFolderPath(u"C:\\Data\\", u'\\'), u"C:\\Data");
    EXPECT_EQ(joinPath(u"/", u"a", u'/'), u"/a");
    EXPECT_EQ(joinPath(u"C:\\Data", u"a", u'\\'), u"C:\\Data\\a");
}

TEST(FolderClick, GoesUpOnlyFromTheListedFolder)
{
    struct Row {
        const char* name;
        std::u16string_view clicked, current, target;
        char16_t sep;
    };
    const Row rows[] = {
        {"sub-folder opens", u"C:\\Data\\Music\\Live", u"C:\\Data\\Music", u"C:\\Data\\Music\\Live", u'\\'},
        {"listed folder goes up", u"C:\\Data\\Music", u"C:\\Data\\Music", u"C:\\Data\\", u'\\'},
        {"one level below the root", u"C:\\Data", u"C:\\Data", u"C:\\", u'\\'},
        {"root entry at the root stays", u"C:\\", u"C:", u"C:\\", u'\\'},
        {"straight to the root", u"C:\\", u"C:\\Data\\Music", u"C:\\", u'\\'},
        {"case-only difference does not go up", u"C:\\data", u"C:\\Data", u"C:\\data", u'\\'},
        {"POSIX listed folder goes up", u"/home/u", u"/home/u", u"/home/", u'/'},
        {"POSIX root stays", u"/", u"/", u"/", u'/'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(folderClickTarget(row.clicked, row.current, row.sep), row.target);
    }
}

TEST(PathFunctions, AncestorsOfANativePath)
{
    struct Row {
        const char* name;
        std::string path;
        char separator;
        // Byte lengths of the prefixes that name an ancestor, root first and the path itself left
        // out: /a//b///c gives 1 for /, 2 for /a and 5 for /a//b.
        std::vector<std::size_t> lengths;
    };
    const Row rows[] = {
        {"a POSIX colon is an ordinary character", "/a/colon:/sub", '/', {1, 2, 9}},
        {"a name like a drive letter", "/a:/b", '/', {1, 3}},
        {"bytes that are not UTF-8", "/x\xff/y", '/', {1, 3}},
        {"the root has none", "/", '/', {}},
        {"doubled separators name no folder", "/a//b///c", '/', {1, 2, 5}},
        {"a folder in the root", "/a", '/', {1}},
        {"a relative path has none", "a:/b", '/', {}},
        {"a drive root first on Windows", "C:\\a\\b", '\\', {3, 4}},
        {"a drive root alone", "C:\\", '\\', {}},
        {"a colon past the designator on Windows", "C:\\a:\\b", '\\', {3, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ancestorLengths(row.path, row.separator), row.lengths);
    }
}
