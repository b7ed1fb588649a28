#include "ui/file_list.h"

#include "core/utf.h"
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
    // Only this name decoded, not the whole list.
    return i >= 0 && i < count() ? qstr(utf8ToUtf16(names_.bytes(i))) : QString();
}

int FileList::indexOf(const QString& name) const
{
    // A name whose UTF-8 gives it back is found by its bytes, so a million
    // names are not decoded on the window's thread to find one; any other
    // (one that shows U+FFFD) only by the entries' text.
    const QByteArray utf8 = name.toUtf8();
    const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const bool byBytes = !name.contains(QChar(0xFFFD)) && QString::fromUtf8(utf8) == name;
    for (int i = 0; i < count(); ++i) {
        if (byBytes ? names_.bytes(i) == bytes : names_[i] == view(name))
            return i;
    }
    return -1;
}

} // namespace sorvanta
