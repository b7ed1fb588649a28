/*
 * Reads one folder into its sub-folder names and its matching file names, skipping hidden entries.
 * Each platform's readFolderEntries walks the folder through a search helper, passes every entry
 * to a ReadCounter first, then works out its kind and lets take sort it into the result. Linux
 * collects into several shares and joins them at the end; the other two fill one result directly.
 * A search that reports an error yields a failed read and no partial contents.
 */
#include "platform/directory_reader.h"

#include "platform/folder_search.h"
#include "platform/hash_range_search.h"
#include "platform/read_counter.h"

#include <cerrno>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace sorvanta {

namespace {

enum class Kind { Folder, File, Other };

// Each test excludes only the opposite value, so a parts value that is neither Files nor
// SubFolders admits both kinds. Kind::Other fails both tests and is never listed.
bool wants(FolderParts parts, Kind kind)
{
    return (kind == Kind::Folder && parts != FolderParts::Files) ||
           (kind == Kind::File && parts != FolderParts::SubFolders);
}

void take(std::string_view name, Kind kind, FolderParts parts, const PatternList& patterns,
          FolderContents& out)
{
    if (!wants(parts, kind))
        return;
    // The patterns apply to files alone; a folder is listed whatever its name.
    if (kind == Kind::Folder)
        out.subFolders.emplace_back(name);
    else
        out.files.addIfMatches(name, patterns);
}

} // namespace

#ifndef _WIN32

namespace {

// The type from the directory entry settles most cases without a system call; only links and
// unknown types cost a stat.
Kind kindOf(int dirFd, unsigned char type, const char* name)
{
    switch (type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
    case DT_UNKNOWN: { // follow links, and ask file systems that give no type
        // The name is looked up relative to dirFd, so no full path is built. With flags 0 the
        // link's target is examined: a link to a folder counts as a folder, and a dangling one
        // fails and becomes Other, which drops it.
        struct stat st;
        if (fstatat(dirFd, name, &st, 0) != 0)
            return Kind::Other;
        return S_ISDIR(st.st_mode) ? Kind::Folder : (S_ISREG(st.st_mode) ? Kind::File : Kind::Other);
    }
    default:
        return Kind::Other;
    }
}

} // namespace

#ifdef __linux__

namespace {

// What one thread of the read collects.
struct ReadShare {
    // Each share has its own contents and counter, so entries can be added without a lock.
    FolderContents contents;
    ReadCounter counter;
};

// The shares one after another, in the folder's order.
FolderContents joined(std::vector<ReadShare>& shares)
{
    // A single share is moved out whole, which spares the merge.
    if (shares.size() == 1)
        return std::move(shares[0].contents);
    FolderContents all;
    std::vector<NameList> files;
    // The order of the shares is the order of the result, for folders and files alike, so this
    // loop must not be rearranged.
    for (ReadShare& share : shares) {
        std::move(share.contents.subFolders.begin(), share.contents.subFolders.end(),
                  std::back_inserter(all.subFolders));
        files.push_back(std::move(share.contents.files));
    }
    all.files = NameList::joined(std::move(files));
    return all;
}

} // namespace

FolderRead readFolderEntries(std::string_view nativeFolder, const PatternList& filePatterns,
                             FolderParts parts, ReadProgress* progress)
{
    auto search = searchFolderInShares(
        std::string(nativeFolder),
        [progress] {
            // The counters are separate but all are built on the caller's one progress object.
            return ReadShare{{}, ReadCounter(progress)};
        },
        [&](ReadShare& share, const RawEntry& entry, int fd) {
            // Comes before the hidden test, so hidden entries pass through the counter too.
            // Returning false tells the search to stop.
            if (!share.counter.next())
                return false;
            // Testing the dot first saves a stat on hidden links. kindOf hands name.data() to
            // fstatat as a C string, so the name must end in a null.
            if (entry.name[0] != '.') // hidden, and . and ..
                take(entry.name, kindOf(fd, entry.type, entry.name.data()), parts, filePatterns,
                     share.contents);
            return true;
        });
    // What came before a read broke off is not the folder.
    if (!search.end.read)
        return FolderRead::failed(search.end.error);
    FolderRead result;
    result.read = true;
    result.contents = joined(search.shares);
    return result;
}

#else

FolderRead readFolderEntries(std::string_view nativeFolder, const PatternList& filePatterns,
                             FolderParts parts, ReadProgress* progress)
{
    FolderRead result;
    FolderContents& out = result.contents;
    ReadCounter counter(progress);
    // One pass with one counter, writing straight into the result. If the search fails, that
    // half-filled result is dropped for a failed one.
    const FolderSearchEnd end = searchFolder(std::string(nativeFolder), [&](const dirent& entry, int fd) {
        if (!counter.next())
            return false;
        if (entry.d_name[0] != '.') // hidden, and . and ..
            take(entry.d_name, kindOf(fd, entry.d_type, entry.d_name), parts, filePatterns, out);
        return true;
    });
    // What came before a read broke off is not the folder.
    if (!end.read)
        return FolderRead::failed(end.error);
    result.read = true;
    return result;
}

#endif

#else

namespace {

std::wstring widen(std::string_view utf8)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string narrow(const wchar_t* wide)
{
    // With -1 the count includes the terminator: "ab" gives 3. So 0 is a failure and 1 an empty
    // name, and both return an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(n - 1), '\0');
    // The string holds n - 1 bytes, and the terminator written as byte n falls on the string's own
    // closing null.
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, bytes.data(), n, nullptr, nullptr);
    return bytes;
}

} // namespace

// Paths travel as the UTF-8 of their UTF-16 text and every name is read wide
// and handed on as UTF-8, so none is lost to "?" outside the ANSI code page,
// and no Shift-JIS trail byte is ever taken for a separator.
FolderRead readFolderEntries(std::string_view nativeFolder, const PatternList& filePatterns,
                             FolderParts parts, ReadProgress* progress)
{
    FolderRead result;
    FolderContents& out = result.contents;
    ReadCounter counter(progress);
    const FolderSearchEnd end = searchFolder(widen(nativeFolder), [&](const WIN32_FIND_DATAW& found) {
        if (!counter.next())
            return false;
        const wchar_t* name = found.cFileName;
        // Hidden is decided by the attribute here, not by a leading dot, so a name such as .config
        // is listed unless it carries that attribute.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !isDotEntry(name)) {
            // Only two kinds arise here: whatever lacks the directory attribute is a file.
            const Kind kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::File;
            take(narrow(name), kind, parts, filePatterns, out);
        }
        return true;
    });
    if (!end.read)
        return FolderRead::failed(end.error);
    // Set only once the search has ended without error, so a result marked as read holds the whole
    // pass.
    result.read = true;
    return result;
}

#endif

} // namespace sorvanta
