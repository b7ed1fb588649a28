/*
 * Reads one folder's entries, keeping sub-folder names as native bytes and appending matching file
 * names to a NameList. The list decodes its names into one shared UTF-16 buffer and marks each by
 * offset and length, so sorting moves only these spans. Views over the buffer are built on demand
 * and rebuilt after a change.
 */
#include "window/directory_reader.h"

#include "listing/natural_sort.h"
#include "platform/utf.h"
#include "window/qt_text.h"

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#include <QFile>
#endif

namespace sorvanta {

void NameList::clear()
{
    chars_.clear();
    spans_.clear();
    viewsValid_ = false;
}

void NameList::addIfMatches(std::string_view nativeName, const PatternList& patterns)
{
    // The name is decoded onto the end of the buffer and tested there; a mismatch cuts the buffer
    // back. With 10 units held, a rejected 5-unit name grows it to 15, then back to 10.
    const std::size_t offset = chars_.size();
    appendUtf8AsUtf16(chars_, nativeName);
    const std::u16string_view name(chars_.data() + offset, chars_.size() - offset);
    if (!patterns.matches(name)) {
        chars_.resize(offset);
        return;
    }
    spans_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(name.size())});
    viewsValid_ = false;
}

void NameList::sortNaturally()
{
    const std::size_t n = spans_.size();
    if (n < 2)
        return;
    const std::vector<std::uint32_t> order = naturalSortOrder(views());
    std::vector<Span> sorted(n);
    // order[i] is the old index of the name that comes i-th: {1, 0} swaps two spans, while chars_
    // stays as it is.
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = spans_[order[i]];
    spans_ = std::move(sorted);
    viewsValid_ = false;
}

const std::vector<std::u16string_view>& NameList::views() const
{
    // Appending can move chars_ in memory, so views taken earlier must not be used after the list
    // changes.
    if (!viewsValid_) {
        views_.clear();
        views_.reserve(spans_.size());
        for (std::size_t i = 0; i < spans_.size(); ++i)
            views_.push_back((*this)[i]);
        viewsValid_ = true;
    }
    return views_;
}

#ifdef Q_OS_UNIX

namespace {

enum class Kind { Folder, File, Other };

Kind kindOf(int dirFd, const dirent* entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_LNK:
    case DT_UNKNOWN: { // follow links, and ask file systems that give no type
        // Flag 0 makes fstatat follow a link, so a link to a folder counts as a folder; a dangling
        // link fails and counts as Other.
        struct stat st;
        if (fstatat(dirFd, entry->d_name, &st, 0) != 0)
            return Kind::Other;
        return S_ISDIR(st.st_mode) ? Kind::Folder : (S_ISREG(st.st_mode) ? Kind::File : Kind::Other);
    }
    default:
        return Kind::Other;
    }
}

// The name passed to visit lies in readdir's own entry, which the next readdir call may overwrite,
// so visit must copy what it keeps.
template <typename Visit> bool readFolder(const QByteArray& folder, Visit visit)
{
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return false;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') // hidden, and . and ..
            continue;
        visit(std::string_view(entry->d_name), kindOf(fd, entry));
    }
    closedir(dir);
    return true;
}

} // namespace

bool readSubFolders(const QByteArray& folder, std::vector<QByteArray>& names)
{
    names.clear();
    return readFolder(folder, [&](std::string_view name, Kind kind) {
        if (kind == Kind::Folder)
            names.emplace_back(name.data(), static_cast<qsizetype>(name.size()));
    });
}

bool readFileNames(const QByteArray& folder, const PatternList& patterns, NameList& names)
{
    names.clear();
    return readFolder(folder, [&](std::string_view name, Kind kind) {
        if (kind == Kind::File)
            names.addIfMatches(name, patterns);
    });
}

#else // Windows and other systems: Qt's own iterator, which skips hidden entries

bool readSubFolders(const QByteArray& folder, std::vector<QByteArray>& names)
{
    names.clear();
    const QString path = QFile::decodeName(folder);
    // Checked first, as the iterator alone would yield nothing for an empty and an unreadable
    // folder alike.
    if (!QDir(path).isReadable())
        return false;
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.push_back(QFile::encodeName(it.fileName()));
    }
    return true;
}

bool readFileNames(const QByteArray& folder, const PatternList& patterns, NameList& names)
{
    names.clear();
    const QString path = QFile::decodeName(folder);
    if (!QDir(path).isReadable())
        return false;
    QDirIterator it(path, QDir::Files);
    while (it.hasNext()) {
        it.next();
        names.addIfMatches(it.fileName().toUtf8().toStdString(), patterns);
    }
    return true;
}

#endif

} // namespace sorvanta
