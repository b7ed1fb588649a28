#include "ui/folder_list.h"

#include "core/natural_order.h"
#include "core/path_functions.h"
#include "platform/bounded_call.h"
#include "platform/qt/qt_text.h"

#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <new>

namespace sorvanta {

FolderList::FolderList(const Platform& platform, QWidget* parent) : QListWidget(parent), platform_(platform)
{
    setSelectionMode(SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(DropOnly);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { raiseClick(row(item)); });
}

bool FolderList::setPath(const QString& path)
{
    for (const auto* list : {&ancestors_, &subFolders_}) {
        for (const Entry& e : *list) {
            if (e.text == path)
                return open(e.text, e.native);
        }
    }
    const QString normal = qstr(normalFolderPath(view(path), platform_.separator()));
    return open(normal, QFile::encodeName(normal));
}

bool FolderList::setNativePath(const QByteArray& nativePath)
{
    const char sep = static_cast<char>(platform_.separator());
    QByteArray native = nativePath;
    while (native.size() > 1 && native.endsWith(sep) && !(native.size() == 3 && native.at(1) == ':'))
        native.chop(1);
    const QString normal = qstr(normalFolderPath(view(QFile::decodeName(native)), platform_.separator()));
    return open(normal, native);
}

bool FolderList::openDrive(const QString& driveText)
{
    if (!path_.isEmpty() && qstr(platform_.driveOf(view(path_))) == driveText)
        return open(path_, native_);
    return setPath(driveText);
}

bool FolderList::open(const QString& text, const QByteArray& native)
{
    // A folder on a mount that no longer answers counts as one that cannot
    // be opened, once the bound has passed.
    auto read = callWithin(kRemoteCallBound, [platform = &platform_, folder = native.toStdString()] {
        auto contents = std::make_shared<FolderContents>();
        try {
            if (!platform->readFolder(folder, PatternList(), FolderParts::SubFolders, *contents))
                contents.reset();
        } catch (const std::bad_alloc&) {
            contents.reset();
        }
        return contents;
    });
    if (!read || !*read)
        return false;
    const FolderContents& contents = **read;

    const char16_t sep = platform_.separator();
    const char sepByte = static_cast<char>(sep);
    path_ = text;
    native_ = native;

    // The ancestors, from the root down, cut from the raw path so that each
    // keeps its raw bytes.
    ancestors_.clear();
    const bool root = isRootPath(view(text), sep);
    qsizetype cut = native.indexOf(sepByte);
    while (!root && cut >= 0) {
        const QByteArray prefix = native.left(cut == 0 || native.at(cut - 1) == ':' ? cut + 1 : cut);
        ancestors_.push_back({QFile::decodeName(prefix), prefix});
        cut = native.indexOf(sepByte, cut + 1);
    }
    ancestors_.push_back({text, native});

    subFolders_.clear();
    for (const std::string& name : contents.subFolders) {
        const QByteArray child =
            (native.endsWith(sepByte) ? native : native + sepByte) + QByteArray::fromStdString(name);
        subFolders_.push_back({QFile::decodeName(child), child});
    }
    std::sort(subFolders_.begin(), subFolders_.end(),
              [](const Entry& a, const Entry& b) { return naturalLess(view(a.text), view(b.text)); });
    subFolderTexts_.clear();
    for (const Entry& e : subFolders_)
        subFolderTexts_.push_back(e.text);
    fill();
    return true;
}

void FolderList::fill()
{
    const char16_t sep = platform_.separator();
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int level = 0;
    for (const Entry& e : ancestors_) {
        const QString name = level == 0 ? e.text : qstr(fileNamePart(view(e.text), sep));
        addItem(new QListWidgetItem(openIcon, QString(level * 2, u' ') + name));
        ++level;
    }
    for (const Entry& e : subFolders_)
        addItem(new QListWidgetItem(closedIcon,
                                    QString(level * 2, u' ') + qstr(fileNamePart(view(e.text), sep))));
    setCurrentRow(static_cast<int>(ancestors_.size()) - 1);
}

QString FolderList::entry(int index) const
{
    const int row = index + static_cast<int>(ancestors_.size());
    if (row < 0 || row >= static_cast<int>(ancestors_.size() + subFolders_.size()))
        return {};
    return index < 0 ? ancestors_[row].text : subFolders_[index].text;
}

void FolderList::raiseClick(int row)
{
    if (row < 0)
        return;
    clickedIndex_ = row - static_cast<int>(ancestors_.size());
    emit clicked();
}

namespace {

bool carriesOneLocalName(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    int local = 0;
    for (const QUrl& url : data->urls())
        local += url.isLocalFile();
    return local == 1;
}

} // namespace

void FolderList::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesOneLocalName(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderList::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesOneLocalName(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderList::dropEvent(QDropEvent* event)
{
    emit dropped(event->mimeData());
    event->acceptProposedAction();
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        raiseClick(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace sorvanta
