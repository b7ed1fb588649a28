// The listing session: the one owner of what the window lists. A folder and
// the display options make a request; a worker reads, filters, sorts and
// writes it; the newest request's result alone is applied, on the window's
// thread, in this order: the folder list, the file list, the folder last
// listed, the pane, the clipboard. The display options' handlers and the cut
// count live here too.
#pragma once

#include "core/listing_engine.h"
#include "core/type_group_file.h"
#include "platform/qt/type_group_source.h"
#include "ui/controls.h"
#include "ui/folder_path.h"
#include "ui/listing_runner.h"
#include "ui/seams.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

namespace sorvanta {

// The listing mode the option buttons choose.
ListingMode modeOfControls(const Controls& controls);
// What the display options ask of a listing: the mode, the type group's
// patterns, the ticks and the cut count; no folder.
ListingRequest listingOptionsFromControls(const Controls& controls, std::int16_t cutCount,
                                          char16_t separator);
// The same with the folder the folder list shows and its sub-folder entries.
ListingRequest listingRequestFromControls(const Controls& controls, std::int16_t cutCount,
                                          char16_t separator);

// Why a folder is opened: what a read that fails leads to depends on it.
enum class OpenReason {
    StartUp,     // the first listing: a failure runs the start-up's recovery
    DriveChange, // a failure warns of an empty medium and falls back
    FolderClick, // a failure leaves the window where it was
    Drop,        // likewise
    Refresh,     // likewise
    Options,     // the folder listed, again: a failure lists nothing
};

class ListingController : public QObject {
    Q_OBJECT
public:
    // Gives File1 the initial group's patterns, with what 表示拡張子.ini adds
    // once `typeGroups` has read it. The listings run on `runner`, which may
    // be reading the start-up's folder already.
    ListingController(Controls& controls, const Platform& platform, Dialogs& dialogs, Clipboard& clipboard,
                      TypeGroupRead typeGroups, QWidget* window, ListingRunner& runner);
    ~ListingController() override;

    // Opens the first of `folders` that can be read (the others are where to
    // fall back to) and lists it, replacing any read in flight. An everyday
    // folder is listed before this returns; a slow one when its read ends,
    // the window answering meanwhile with the read's progress, and Esc
    // cancels it. Start-up never waits: the window shows first. Returns the
    // request's number, for whenListed.
    std::uint64_t open(std::vector<FolderPath> folders, OpenReason reason);
    // Rebuilds the whole listing (displayCheck) of the folder shown, or of the
    // one a read in flight is going to.
    void rebuild();

    // A read is in flight: the pane shows its progress, not a listing.
    bool reading() const { return runner_.running(); }
    // 表示拡張子.ini has been read (or found missing) and its additions taken.
    bool typeGroupsRead() const { return typeGroupsRead_; }
    // Esc: the read in flight stops; the window returns to the folder last
    // listed, with the pane and the clipboard left empty.
    void cancelReading();
    // The program ends: the read in flight and what waits on it are dropped.
    void abandon();

    // Runs `action` once request `request` is listed, with true; with false
    // when it will not be (cancelled, replaced, failed, the program ends).
    // Without a request, the newest: at once when nothing is in flight.
    void whenListed(std::function<void(bool listed)> action);
    void whenListed(std::uint64_t request, std::function<void(bool listed)> action);

    // The folder last listed, a root as its designator (C:; "/" on POSIX).
    QString currentFolder() const { return currentFolder_; }
    // The folder last listed, or the one a read in flight is going to: what
    // a click on the folder list compares with, as the user sees it.
    QString folderGoneTo() const;
    // The same folder as its native bytes, which its text may not hold (a
    // name that is not valid UTF-8); a root as its separator alone.
    QByteArray currentNativeFolder() const { return listed_.native(); }
    // The listing's format (書式), for the listings asked for from now on.
    void setFormat(ListingFormat format);
    // How far they go down into sub-folders (書式 too).
    void setTree(TreeOptions tree);

    // Leading characters cut from every name; never saved.
    std::int16_t cutCount() const { return cutCount_; }

    // Handlers.
    void showSubFolders();                      // Option3_Click "フォルダー名"
    void showFiles();                           // option4_Click "ファイル名"
    void chooseTypeGroup(OptionButton* option); // Option5_Click to Option10_Click
    void askCutCount();                         // Command2_Click "任意字数カット"
    void resetCutAndExtension();                // Command4_Click "初期値"

signals:
    // A result has been applied: the pane and the clipboard hold its listing.
    void listed();
    // A folder asked for could not be read (or, at start-up, its read was
    // cancelled); the window is back where it was.
    void readFailed(OpenReason reason);
    // Nothing is in flight any more: listed, cancelled or failed.
    void readingEnded();

private:
    struct Waiting {
        std::uint64_t request;
        std::function<void(bool)> action;
    };
    // The eight options that only matter for file listings, enabled or not,
    // their selections left alone (fileOptionsOn and fileOptionsOff).
    // The controls' states by the one rule, from the mode and the cut count.
    void applyControlStates();
    void finish(ListingResult result);
    // The result into the folder list, the file list, the pane and the
    // clipboard: the second half of a rebuild.
    void apply(ListingResult result);
    // Back to the folder last listed, after a failed or cancelled read.
    void returnToListed(bool keepPane);
    void showReading(bool textNow);
    void endReading();
    void runWaiting(std::uint64_t listedRequest);
    void dropWaiting();
    void endedIfIdle();
    // The additions read late: the chosen group's patterns, and its listing
    // again where they change it.
    void takeTypeGroupAdditions(const TypeGroupAdditions& additions);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A start-up and a drop move the drive chooser to the folder they open;
    // a drive change was the user's own pick of it.
    static bool movesDriveChooser(OpenReason reason)
    {
        return reason == OpenReason::StartUp || reason == OpenReason::Drop;
    }

    Controls& controls_;
    const Platform& platform_;
    Dialogs& dialogs_;
    Clipboard& clipboard_;
    TypeGroupAdditions typeGroupAdditions_;
    bool typeGroupsRead_ = false;
    TypeGroupRead typeGroupRead_; // until its additions come
    QWidget* window_;
    QString currentFolder_;
    std::int16_t cutCount_ = 0;

    // What was listed last, to return to.
    FolderPath listed_;
    std::vector<FolderPath> listedSubFolders_;
    QByteArray listedText_; // UTF-8, as the pane holds it
    // The request in flight.
    std::vector<FolderPath> pendingFolders_;
    OpenReason pendingReason_ = OpenReason::Options;
    std::uint64_t pendingRequest_ = 0;
    std::uint64_t lastListedRequest_ = 0;
    QString driveBefore_; // the drive shown with the folder last listed
    std::vector<Waiting> waiting_;

    ListingRunner& runner_;
    QTimer progressTimer_;
    QElapsedTimer readClock_;
    bool showingProgress_ = false;
};

} // namespace sorvanta
