/*
 * Fills one list from two vectors, the ancestors with the open folder at their end and then the
 * sub-folders, so a row minus the size of ancestors_ is the entry's index. showFolder replaces
 * both vectors and rebuilds the rows from them; vectors and rows must change together, since
 * clicks and lookups count on the match. Mouse clicks, Enter and the going-up keys all end in
 * raiseClick, which stores the index and then emits clicked. The mouse handlers share the time and
 * place of the last release, so that a second click is recognised even after the rows were
 * replaced.
 */
#include "ui/folder_list.h"

#include "core/path_functions.h"
#include "platform/qt/qt_text.h"
#include "ui/builtin_png.h"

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

namespace sorvanta {

namespace {

// Written on each item by fill and read by LevelIndent, for the painting and for the width alike.
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndentPerLevel = 10; // pixels

// Indents each entry by its level, so that the entries' texts stay the bare
// folder names that type-ahead finds.
class LevelIndent : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option is const, so a copy is shifted: an entry at level 3 starts 30 pixels further
        // right.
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
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the shrinking by one.
            painter->drawRect(indented.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Adds the indent that paint takes from the left, so a deep entry still has room for its
        // whole text.
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(kLevelRole).toInt() * kIndentPerLevel, 0);
    }
};

// Qt's own folder pictures, the ones its styles fall back to. The style's
// standard icon asks the desktop's icon theme first, and that search through
// every theme folder was a fifth of the start's time.
QIcon builtInFolderIcon(const char* state)
{
    return QIcon(builtInPng(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/dir%1-16.png").arg(QLatin1String(state))));
}

} // namespace

FolderList::FolderList(char16_t separator, QWidget* parent)
    : QListWidget(parent), separator_(separator), openIcon_(builtInFolderIcon("open")),
      closedIcon_(builtInFolderIcon("closed"))
{
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new LevelIndent(this));
    setSelectionMode(SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(DropOnly);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { raiseClick(row(item)); });
}

void FolderList::showFolder(const FolderPath& folder, std::vector<FolderPath> subFolders)
{
    folder_ = folder;
    ancestors_ = folder.ancestors(separator_);
    // ancestors() gives the nearest folder first. Reversed, and with the folder itself added, /a/b
    // makes the rows /, /a and /a/b.
    std::reverse(ancestors_.begin(), ancestors_.end());
    ancestors_.push_back(folder);
    subFolders_ = std::move(subFolders);
    fill();
}

void FolderList::showGoingTo(const FolderPath& folder)
{
    showFolder(folder, {});
}

void FolderList::showNothing()
{
    // With both vectors empty, entry answers empty text for every index, and the going-up keys
    // hand raiseClick row -1, which it ignores.
    folder_ = FolderPath();
    ancestors_.clear();
    subFolders_.clear();
    clear();
}

FolderPath FolderList::folderNamed(const QString& text) const
{
    // Compared in normal form, so that a parent given with its trailing
    // separator (going up) still opens by its raw name.
    const QString normal = qstr(normalFolderPath(view(text), separator_));
    for (const auto* list : {&ancestors_, &subFolders_}) {
        for (const FolderPath& f : *list) {
            if (f.text() == text || f.text() == normal)
                return f;
        }
    }
    return FolderPath::fromText(text, separator_);
}

std::vector<QString> FolderList::subFolderPaths() const
{
    std::vector<QString> paths;
    paths.reserve(subFolders_.size());
    for (const FolderPath& f : subFolders_)
        paths.push_back(f.text());
    return paths;
}

void FolderList::fill()
{
    const char16_t sep = separator_;
    clear();
    int level = 0;
    auto add = [this](const QIcon& icon, const QString& name, int itemLevel) {
        auto* item = new QListWidgetItem(icon, name);
        item->setData(kLevelRole, itemLevel);
        addItem(item);
    };
    for (const FolderPath& f : ancestors_) {
        // Level 0 shows its full text and the deeper levels just their last part, so /home/me
        // reads /, home, me.
        add(openIcon_, level == 0 ? f.text() : qstr(fileNamePart(view(f.text()), sep)), level);
        ++level;
    }
    // After the loop level equals the size of ancestors_, which puts the sub-folders one step
    // deeper than the open folder.
    for (const FolderPath& f : subFolders_)
        add(closedIcon_, qstr(fileNamePart(view(f.text()), sep)), level);
    setCurrentRow(static_cast<int>(ancestors_.size()) - 1);
}

QString FolderList::entry(int index) const
{
    // With three entries in ancestors_, index -3 is row 0, -1 is row 2 and 0 is the first
    // sub-folder at row 3.
    const int row = index + static_cast<int>(ancestors_.size());
    if (row < 0 || row >= static_cast<int>(ancestors_.size() + subFolders_.size()))
        return {};
    return index < 0 ? ancestors_[row].text() : subFolders_[index].text();
}

void FolderList::raiseClick(int row)
{
    if (row < 0)
        return;
    // Stored before the signal, which carries no argument; a receiver reads clickedIndex().
    // Nothing in the list is used after the emit, as the receiver may refill it.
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

// Answered here on every move, because the base class would decide by the item under the pointer.
void FolderList::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesOneLocalName(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderList::dropEvent(QDropEvent* event)
{
    // The data belongs to the drag and lives only as long as this event, so a receiver must read
    // what it needs before returning. The base class is not called, as it would offer the drop to
    // the list's model.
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
    // Cleared on every press, and a swallowed release records nothing, so a third quick press
    // counts as a new first click.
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
    // This call can emit itemClicked and so replace the rows. What follows reads only the event,
    // never an item.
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
