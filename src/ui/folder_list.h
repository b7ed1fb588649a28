// Dir1: the folder list. Its entries run from the root down to the open folder
// (indexes -n to -1, the open folder at -1), then the open folder's sub-folders
// (0 to count - 1), each a full path. It only shows: the listing session
// reads folders and tells it what to show.
#pragma once

#include "ui/folder_path.h"

#include <QIcon>
#include <QListWidget>
#include <QMimeData>

#include <vector>

namespace sorvanta {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(char16_t separator, QWidget* parent = nullptr);

    // Shows `folder` open, with its ancestors above it and `subFolders` (in
    // the order given) below.
    void showFolder(const FolderPath& folder, std::vector<FolderPath> subFolders);
    // Shows the folder as an empty open folder: where a read is going.
    void showGoingTo(const FolderPath& folder);
    // No folder at all.
    void showNothing();

    // The folder shown open, and its text in normal form.
    const FolderPath& folder() const { return folder_; }
    QString path() const { return folder_.text(); }
    QByteArray nativePath() const { return folder_.native(); }

    int subFolderCount() const { return static_cast<int>(subFolders_.size()); }
    QString subFolder(int i) const { return subFolders_[i].text(); }
    const std::vector<FolderPath>& subFolders() const { return subFolders_; }
    // Entry `index` in the folder list's numbering (see above).
    QString entry(int index) const;
    // The folder a text names: an entry's own raw name when the text is that
    // entry's (a name that is not valid in the encoding still opens), the
    // text encoded otherwise.
    FolderPath folderNamed(const QString& text) const;
    int clickedIndex() const { return clickedIndex_; }
    // The sub-folders' full paths, for the listing.
    std::vector<QString> subFolderPaths() const;

signals:
    void clicked();
    // One drop, handed over whole to the window's handler.
    void dropped(const QMimeData* data);

protected:
    // Enter opens the current entry; Backspace and Alt+Up go up one folder,
    // as a click on the listed folder does.
    void keyPressEvent(QKeyEvent* event) override;
    // The first click of a double-click opens the entry; the list then
    // changes under the pointer, so the second click is not taken as a click
    // on whatever lies there now.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A drag is accepted on entering when it carries exactly one local file
    // or folder, so that Qt delivers its drop here at all.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fill();
    void raiseClick(int row);

    const char16_t separator_;
    const QIcon openIcon_;
    const QIcon closedIcon_;
    FolderPath folder_;
    std::vector<FolderPath> ancestors_; // root first, the open folder last
    std::vector<FolderPath> subFolders_;
    int clickedIndex_ = -1;
    quint64 lastReleaseTime_ = 0;
    QPoint lastReleasePosition_;
    bool lastReleaseClicked_ = false;
    bool swallowingSecondClick_ = false;
};

} // namespace sorvanta
