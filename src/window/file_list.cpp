/*
 * Holds the matching file names of one folder and the selected index; a new pattern takes effect
 * only at the next setPath, which reads and sorts the names and clears the selection.
 */
#include "window/file_list.h"

#include "window/qt_text.h"

namespace sorvanta {

FileList::FileList(QWidget* parent) : QWidget(parent) {}

void FileList::setPattern(const QString& patternList)
{
    patterns_ = PatternList(view(patternList));
}

QString FileList::pattern() const
{
    return qstr(patterns_.text());
}

bool FileList::setPath(const QString& path, const QByteArray& nativePath)
{
    path_ = path;
    selected_ = -1;
    const bool read = readFileNames(nativePath, patterns_, names_);
    names_.sortNaturally();
    return read;
}

QString FileList::entry(int i) const
{
    return i >= 0 && i < count() ? qstr(names_[i]) : QString();
}

} // namespace sorvanta
