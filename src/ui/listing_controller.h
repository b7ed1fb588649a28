// The listing: the display options' handlers, the cut count, the folder last
// listed, and the rebuild that turns the controls' state into the pane's text
// and the clipboard's.
#pragma once

#include "core/listing_engine.h"
#include "core/type_group_file.h"
#include "ui/controls.h"
#include "ui/listing_runner.h"
#include "ui/seams.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>

namespace sorvanta {

// The request one rebuild makes of the controls: the open folder, the mode,
// the type group's patterns, the ticks and the cut count.
ListingRequest listingRequestFromControls(const Controls& controls, std::int16_t cutCount,
                                          char16_t separator);

class ListingController : public QObject {
    Q_OBJECT
public:
    // Gives File1 the initial group's patterns, with what 表示拡張子.ini adds.
    ListingController(Controls& controls, const Platform& platform, Dialogs& dialogs, Clipboard& clipboard,
                      TypeGroupAdditions typeGroupAdditions, QWidget* window);
    ~ListingController() override;

    // Rebuilds the whole listing (displayCheck): the request from the
    // controls, then the pane and the clipboard, in the order a reader of
    // either sees them: both emptied, the folder read, both filled.
    //
    // The folder is read on a worker. An everyday folder is listed before
    // this returns; a slow one is listed when its read ends, the window
    // answering meanwhile with the count read so far in the pane, and Esc
    // cancels it. A later rebuild always replaces one still reading.
    void rebuild();

    // A read is in flight: the pane shows its progress, not a listing.
    bool reading() const { return runner_.running(); }
    // Waits, the window answering, until no read is in flight.
    void waitUntilListed();
    // Esc: the read in flight stops, and the listing is left empty.
    void cancelReading();

    // The folder last listed, a root as its designator (C:; "/" on POSIX);
    // start-up sets it once when it restores the folder.
    QString currentFolder() const { return currentFolder_; }
    void setCurrentFolder(const QString& folder, const QByteArray& native)
    {
        currentFolder_ = folder;
        currentNative_ = native;
    }
    // The same folder as its native bytes, which its text may not hold (a
    // name that is not valid UTF-8); a root as its separator alone.
    QByteArray currentNativeFolder() const { return currentNative_; }
    // Leading characters cut from every name; never saved.
    std::int16_t cutCount() const { return cutCount_; }

    // Handlers.
    void showSubFolders();                      // Option3_Click "フォルダー名"
    void showFiles();                           // option4_Click "ファイル名"
    void chooseTypeGroup(OptionButton* option); // Option5_Click to Option10_Click
    void askCutCount();                         // Command2_Click "任意字数カット"
    void resetCutAndExtension();                // Command4_Click "初期値"

signals:
    // The read in flight has been listed or cancelled.
    void readingEnded();

private:
    // The eight options that only matter for file listings, enabled or not,
    // their selections left alone (fileOptionsOn and fileOptionsOff).
    void enableFileOptions(bool enabled);
    // The result's text into the pane and the clipboard, its files into the
    // file list: the second half of a rebuild.
    void apply(ListingResult result);
    void showReading();
    void endReading();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Controls& controls_;
    const Platform& platform_;
    Dialogs& dialogs_;
    Clipboard& clipboard_;
    const TypeGroupAdditions typeGroupAdditions_;
    QWidget* window_;
    QString currentFolder_;
    QByteArray currentNative_;
    std::int16_t cutCount_ = 0;

    ListingRunner runner_;
    QTimer progressTimer_;
    bool showingProgress_ = false;
    // The input events' own times (ms) of the latest click or key and of the
    // one that made the last rebuild, and how long that rebuild took.
    std::uint64_t lastInputTime_ = 0;
    std::uint64_t lastRebuildInputTime_ = 0;
    std::uint64_t lastBlockMs_ = 0;
};

} // namespace sorvanta
