#include "ui/file_list.h"

#include "platform/qt/qt_text.h"

namespace sorvanta {

FileList::FileList(QWidget* parent) : QWidget(parent) {}

void FileList::setContents(const QString& path, NameList names)
{
    path_ = path;
    names_ = std::move(names);
    selected_ = -1;
}

QString FileList::entry(int i) const
{
    return i >= 0 && i < count() ? qstr(names_[i]) : QString();
}

} // namespace sorvanta
