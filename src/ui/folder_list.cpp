#include "ui/folder_list.h"

#include "core/natural_order.h"
#include "core/path_functions.h"
#include "platform/bounded_call.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <new>

namespace sorvanta {

namespace {

constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPerLevel = 10; // pixels

// Indents each entry by its level, so that the entries' texts stay the bare
// folder names that type-ahead finds.
class LevelIndent : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + index.data(kLevelRole).toInt() * kIndentPerLevel);
        QStyledItemDelegate::paint(painter, indented, index);
        // The entry with the keyboard focus gets a dotted rectangle, as on
        // Windows; Fusion draws none in a list that was not reached by Tab.
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            const bool selected = option.state & QStyle::State_Selected;
            painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                                 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(indented.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(kLevelRole).toInt() * kIndentPerLevel, 0);
    }
};

} // namespace

FolderList::FolderList(const Platform& platform, QWidget* parent) : QListWidget(parent), platform_(platform)
{
    setItemDelegate(new LevelIndent(this));
    setSelectionMode(SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(DropOnly);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { raiseClick(row(item)); });
}

bool FolderList::setPath(const QString& path)
{
    // Compared in normal form, so that a parent given with its trailing
    // separator (going up) still opens by its raw name.
    const QString normal = qstr(normalFolderPath(view(path), platform_.separator()));
    for (const auto* list : {&ancestors_, &subFolders_}) {
        for (const Entry& e : *list) {
            if (e.text == path || e.text == normal)
                return open(e.text, e.native);
        }
    }
    return open(normal, nativePathBytes(normal));
}

bool FolderList::setNativePath(const QByteArray& nativePath)
{
    const char sep = static_cast<char>(platform_.separator());
    QByteArray native = nativePath;
    while (native.size() > 1 && native.endsWith(sep) &&
           !(sep != '/' && native.size() == 3 && native.at(1) == ':'))
        native.chop(1);
    const QString normal = qstr(normalFolderPath(view(pathFromNativeBytes(native)), platform_.separator()));
    return open(normal, native);
}

bool FolderList::openDrive(const QString& driveText)
{
    if (!path_.isEmpty() && qstr(platform_.driveOf(view(path_))) == driveText) {
        // A folder read in this same action and not listed yet is as fresh
        // as a second read would be.
        if (filesRead_ && !startFolderUnread_)
            return true;
        // A folder that has vanished gives way to its nearest ancestor.
        if (startFolderUnread_ ? openStartFolder() : reopen())
            return true;
    }
    return setPath(driveText);
}

void FolderList::setStartFolder(const QByteArray& nativePath)
{
    clear();
    ancestors_.clear();
    subFolders_.clear();
    subFolderTexts_.clear();
    filesRead_.reset();
    native_ = nativePath;
    path_ = qstr(normalFolderPath(view(pathFromNativeBytes(native_)), platform_.separator()));
    startFolderUnread_ = true;
}

bool FolderList::openStartFolder()
{
    if (!startFolderUnread_)
        return true;
    if (open(path_, native_))
        return true;
    startFolderUnread_ = false;
    path_.clear();
    native_.clear();
    return false;
}

std::optional<NameList> FolderList::takeFilesRead()
{
    std::optional<NameList> files = std::move(filesRead_);
    filesRead_.reset();
    return files;
}

bool FolderList::reopen()
{
    for (std::size_t i = ancestors_.size(); i-- > 0;) {
        const Entry folder = ancestors_[i]; // a copy: opening replaces the list
        if (open(folder.text, folder.native))
            return true;
    }
    return false;
}

bool FolderList::open(const QString& text, const QByteArray& native)
{
    // One read for the action: the sub-folders for this list, the files for
    // the rebuild that follows. A folder on a mount that no longer answers
    // counts as one that cannot be opened, once the bound has passed.
    auto read = callWithin(kRemoteCallBound, [platform = &platform_, folder = native.toStdString()] {
        auto contents = std::make_shared<FolderContents>();
        try {
            if (!platform->readFolder(folder, PatternList(), FolderParts::Both, *contents))
                contents.reset();
        } catch (const std::bad_alloc&) {
            contents.reset();
        }
        return contents;
    });
    if (!read || !*read)
        return false;
    FolderContents& contents = **read;
    startFolderUnread_ = false;
    filesRead_ = std::move(contents.files);
    // Handed on within this action only: once the event loop runs again, the
    // next rebuild reads the folder afresh.
    const unsigned readNumber = ++readCount_;
    QMetaObject::invokeMethod(
        this,
        [this, readNumber] {
            if (readNumber == readCount_)
                filesRead_.reset();
        },
        Qt::QueuedConnection);

    const char16_t sep = platform_.separator();
    const char sepByte = static_cast<char>(sep);
    path_ = text;
    native_ = native;

    // The ancestors, from the root down, cut from the raw path so that each
    // keeps its raw bytes.
    ancestors_.clear();
    if (!isRootPath(view(text), sep)) {
        for (const std::size_t length : ancestorLengths(native.toStdString(), sepByte)) {
            const QByteArray prefix = native.left(static_cast<qsizetype>(length));
            ancestors_.push_back({pathFromNativeBytes(prefix), prefix});
        }
    }
    ancestors_.push_back({text, native});

    subFolders_.clear();
    for (const std::string& name : contents.subFolders) {
        const QByteArray child =
            (native.endsWith(sepByte) ? native : native + sepByte) + QByteArray::fromStdString(name);
        subFolders_.push_back({pathFromNativeBytes(child), child});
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
    auto add = [this](const QIcon& icon, const QString& name, int itemLevel) {
        auto* item = new QListWidgetItem(icon, name);
        item->setData(kLevelRole, itemLevel);
        addItem(item);
    };
    for (const Entry& e : ancestors_) {
        add(openIcon, level == 0 ? e.text : qstr(fileNamePart(view(e.text), sep)), level);
        ++level;
    }
    for (const Entry& e : subFolders_)
        add(closedIcon, qstr(fileNamePart(view(e.text), sep)), level);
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
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls[0].isLocalFile();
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
    const bool up = (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) ||
                    (event->key() == Qt::Key_Up && event->modifiers() == Qt::AltModifier);
    if (up) {
        raiseClick(static_cast<int>(ancestors_.size()) - 1); // the listed folder's own entry
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::mousePressEvent(QMouseEvent* event)
{
    const QPoint moved = event->position().toPoint() - lastReleasePosition_;
    const bool second =
        lastReleaseClicked_ &&
        event->timestamp() - lastReleaseTime_ < static_cast<quint64>(QApplication::doubleClickInterval()) &&
        moved.manhattanLength() < QApplication::startDragDistance();
    lastReleaseClicked_ = false;
    if (second) {
        swallowingSecondClick_ = true;
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void FolderList::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowingSecondClick_) {
        swallowingSecondClick_ = false;
        event->accept();
        return;
    }
    QListWidget::mouseReleaseEvent(event);
    lastReleaseClicked_ = event->button() == Qt::LeftButton;
    lastReleaseTime_ = event->timestamp();
    lastReleasePosition_ = event->position().toPoint();
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace sorvanta
