// Dir1: the folder list. Its entries run from the root down to the open folder
// (indexes -n to -1, the open folder at -1), then the open folder's sub-folders
// (0 to count - 1), each a full path. The path reads back in normal form: no
// trailing separator except at a root.
#pragma once

#include "core/platform.h"

#include <QByteArray>
#include <QListWidget>
#include <QMimeData>

#include <optional>
#include <vector>

namespace sorvanta {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    FolderList(const Platform& platform, QWidget* parent = nullptr);

    // Opens exactly that folder; false, with nothing changed, when it cannot
    // be opened. A text equal to one of the entries opens that entry by its
    // raw name, so a name that is not valid in the encoding still opens.
    bool setPath(const QString& path);
    // Opens a folder given by its raw name (the settings file holds one).
    bool setNativePath(const QByteArray& nativePath);
    // Opens a drive: stays where it is when the open folder lies on that
    // drive (or goes to its nearest ancestor that still exists), opens the
    // drive's root otherwise.
    bool openDrive(const QString& driveText);
    // The folder the list is created showing, kept unread: start-up reads it
    // only when no saved folder replaces it (openStartFolder, or a drive
    // change onto its drive).
    void setStartFolder(const QByteArray& nativePath);
    // Reads the start folder when it is still unread; false when it cannot
    // be opened, and the list then shows no folder.
    bool openStartFolder();

    // The files of the folder's last read, all of them in the folder's own
    // order, handed once to the rebuild of the same action; empty after that,
    // and once the action is over, so the next rebuild reads afresh.
    std::optional<NameList> takeFilesRead();
    // Reads the open folder again, or, when it has vanished, its nearest
    // ancestor that can still be opened; false when none can.
    bool reopen();

    QString path() const { return path_; }
    QByteArray nativePath() const { return native_; }

    int subFolderCount() const { return static_cast<int>(subFolders_.size()); }
    QString subFolder(int i) const { return subFolders_[i].text; }
    // Entry `index` in the folder list's numbering (see above).
    QString entry(int index) const;
    int clickedIndex() const { return clickedIndex_; }
    // The sub-folders' full paths, for the listing.
    const std::vector<QString>& subFolderPaths() const { return subFolderTexts_; }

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
    struct Entry {
        QString text;
        QByteArray native;
    };
    bool open(const QString& text, const QByteArray& native);
    void fill();
    void raiseClick(int row);

    const Platform& platform_;
    QString path_;
    QByteArray native_;
    std::vector<Entry> ancestors_; // root first, the open folder last
    std::vector<Entry> subFolders_;
    std::vector<QString> subFolderTexts_;
    int clickedIndex_ = -1;
    bool startFolderUnread_ = false;
    std::optional<NameList> filesRead_;
    unsigned readCount_ = 0;
    quint64 lastReleaseTime_ = 0;
    QPoint lastReleasePosition_;
    bool lastReleaseClicked_ = false;
    bool swallowingSecondClick_ = false;
};

} // namespace sorvanta
