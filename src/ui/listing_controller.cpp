#include "ui/listing_controller.h"

#include "core/control_states.h"
#include "core/cut_reply.h"
#include "core/file_type_patterns.h"
#include "platform/bounded_call.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>

#include <utility>

#include <new>

namespace sorvanta {

ListingMode modeOfControls(const Controls& c)
{
    return c.listFolders->isSelected() ? ListingMode::SubFolders
           : c.listFiles->isSelected() ? ListingMode::Files
                                       : ListingMode::Neither;
}

ListingRequest listingOptionsFromControls(const Controls& c, std::int16_t cutCount, char16_t separator)
{
    ListingRequest request;
    request.mode = modeOfControls(c);
    request.filePatterns = u16(c.files->pattern());
    request.options.numbered = c.numbered->isChecked();
    request.options.fullPath = c.fullPath->isChecked();
    request.options.withExtension = c.withExtension->isSelected();
    request.options.cutCount = cutCount;
    request.options.separator = separator;
    return request;
}

ListingRequest listingRequestFromControls(const Controls& c, std::int16_t cutCount, char16_t separator)
{
    ListingRequest request = listingOptionsFromControls(c, cutCount, separator);
    request.folder = u16(c.folders->path());
    request.nativeFolder = c.folders->nativePath().toStdString();
    if (request.mode == ListingMode::SubFolders) {
        std::vector<std::u16string> entries;
        for (const QString& path : c.folders->subFolderPaths())
            entries.push_back(u16(path));
        request.subFolders = std::move(entries);
    }
    return request;
}

namespace {

// Long enough for any folder on a local disk, short enough to feel at once.
constexpr std::chrono::milliseconds kShortWait{120};

QString progressText(std::size_t entries, std::size_t folders, qint64 elapsedMs)
{
    if (folders > 0) // down into sub-folders
        return QStringLiteral("読み込み中… %1 フォルダー、%2 件、%3 秒（Esc で中止）")
            .arg(folders)
            .arg(entries)
            .arg(elapsedMs / 1000);
    return QStringLiteral("読み込み中… %1 件、%2 秒（Esc で中止）").arg(entries).arg(elapsedMs / 1000);
}

} // namespace

ListingController::ListingController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                                     Clipboard& clipboard, TypeGroupRead typeGroups, QWidget* window,
                                     ListingRunner& runner)
    : controls_(controls), platform_(platform), dialogs_(dialogs), clipboard_(clipboard), window_(window),
      runner_(runner)
{
    // Read by now but for a settings folder on a slow or dead mount: the
    // window then starts with the groups' own patterns.
    if (auto additions = typeGroups.additions()) {
        typeGroupAdditions_ = std::move(*additions);
        typeGroupsRead_ = true;
    } else {
        typeGroupRead_ = std::move(typeGroups);
        typeGroupRead_.whenRead(
            this, [this](const TypeGroupAdditions& additions) { takeTypeGroupAdditions(additions); });
    }
    controls_.files->setPattern(qstr(typeGroupPatterns(kInitialGroup, typeGroupAdditions_)));
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        controls_.pane->setText(
            progressText(runner_.entriesSoFar(), runner_.foldersSoFar(), readClock_.elapsed()));
    });
    connect(&runner_, &ListingRunner::finished, this,
            [this](const std::shared_ptr<ListingResult>& result) { finish(std::move(*result)); });
    // Esc anywhere in the window while a folder is being read: the window's
    // own controls are watched, before the pane or a list takes the key.
    window_->installEventFilter(this);
    for (QWidget* w : window_->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool ListingController::eventFilter(QObject* watched, QEvent* event)
{
    if (runner_.running() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress)
            cancelReading();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

ListingController::~ListingController()
{
    // What waits here may belong to controllers already gone: dropped
    // without a word.
    runner_.cancel();
    endReading();
    waiting_.clear();
}

std::uint64_t ListingController::open(std::vector<FolderPath> folders, OpenReason reason)
{
    if (folders.empty())
        return 0;
    const bool inFlight = runner_.running();
    const bool inEventLoop = QThread::currentThread()->loopLevel() > 0;
    dropWaiting(); // what waited on the read replaced goes with it
    // A drive change has moved the chooser already: the drive to go back to
    // is the one kept with the last listing.
    if (!inFlight && listed_.isEmpty())
        driveBefore_ = controls_.drives->drive();
    const char16_t sep = platform_.locations.separator();
    // The folder and its entries come from the worker's own read.
    ListingRequest request = listingOptionsFromControls(controls_, cutCount_, sep);
    if (reason == OpenReason::Options) {
        // The listed folder again: emptied at the request, as a reader of
        // either expects, and the file list with them.
        controls_.pane->setText(QString());
        clipboard_.clear();
        controls_.files->setContents(folders.front().text(), NameList());
    }
    pendingFolders_ = folders;
    pendingReason_ = reason;
    pendingRequest_ = runner_.start(std::move(folders), std::move(request), controls_.pane->newDocument());
    const std::uint64_t number = pendingRequest_;

    // While a read is in flight the user is ahead of the reads: nothing
    // waits, the newest request replaces the others, and the burst ends one
    // read after its last click. Outside the event loop (a script, a test)
    // nobody is kept waiting but by the folder itself: up to the remote
    // bound. Start-up does not wait at all: the window shows first.
    std::optional<ListingResult> result;
    if (reason != OpenReason::StartUp && !(inEventLoop && inFlight)) {
        // The window repaints while it waits; clicks and keys wait their turn.
        result = runner_.waitFor(inEventLoop ? kShortWait : kRemoteCallBound,
                                 [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    }
    if (result)
        finish(std::move(*result));
    else if (runner_.running())
        showReading(reason != OpenReason::StartUp);
    return number;
}

QString ListingController::folderGoneTo() const
{
    if (!runner_.running() || pendingReason_ == OpenReason::Options)
        return currentFolder_;
    return qstr(recordedFolder(view(pendingFolders_.front().text()), platform_.locations.separator()));
}

void ListingController::setFormat(ListingFormat format)
{
    runner_.setFormat(std::move(format));
}

void ListingController::setTree(TreeOptions tree)
{
    runner_.setTree(std::move(tree));
}

void ListingController::rebuild()
{
    if (runner_.running()) {
        // The read in flight is replaced, for the same folder and action.
        open(pendingFolders_, pendingReason_);
        return;
    }
    // The folder list shows the folder last listed, or nothing before the
    // first listing.
    const FolderPath folder = controls_.folders->folder();
    if (folder.isEmpty()) {
        // No folder to list: the rebuild lists nothing, as with a folder
        // that cannot be read.
        controls_.pane->setText(QString());
        clipboard_.clear();
        if (controls_.copy->isChecked())
            clipboard_.setText(QString());
        return;
    }
    open({folder}, OpenReason::Options);
}

void ListingController::finish(ListingResult result)
{
    if (result.generation != pendingRequest_)
        return;
    endReading();
    if (!result.folderRead && result.complete && pendingReason_ != OpenReason::Options) {
        const OpenReason reason = pendingReason_;
        returnToListed(false);
        dropWaiting();
        emit readFailed(reason);
        endedIfIdle();
        return;
    }
    if (!result.folderRead)
        result.folder = pendingFolders_.front(); // listed as empty
    apply(std::move(result));
}

void ListingController::apply(ListingResult result)
{
    Controls& c = controls_;
    const char16_t sep = platform_.locations.separator();
    if (!result.complete) // larger than memory: left empty
        result.utf8.clear();
    // Against what the list shows: on the way to another folder it showed
    // this one bare, without the sub-folders it had when listed.
    const std::vector<FolderPath>& shown = c.folders->subFolders();
    const bool sameList =
        result.folder == c.folders->folder() &&
        std::equal(result.subFolders.begin(), result.subFolders.end(), shown.begin(), shown.end()) &&
        result.folder == listed_;
    if (result.folderRead && !sameList)
        c.folders->showFolder(result.folder, result.subFolders);
    if (movesDriveChooser(pendingReason_)) {
        const QSignalBlocker block(c.drives);
        c.drives->setDrive(qstr(platform_.volumes.driveOf(view(result.folder.text()))));
    }
    // The file list moves to the folder even when it cannot be read: then it
    // is empty, and nothing of the folder listed before remains.
    c.files->setContents(result.folder.text(), std::move(result.listing.files));
    currentFolder_ = qstr(recordedFolder(view(result.folder.text()), sep));
    if (pendingReason_ != OpenReason::Options) {
        c.pane->setText(QString());
        clipboard_.clear();
    }
    if (!result.utf8.isEmpty())
        c.pane->setListing(result.utf8, std::move(result.document));
    else if (showingProgress_ || !c.pane->text().isEmpty())
        c.pane->setText(QString());
    if (c.copy->isChecked()) {
        clipboard_.clear();
        if (!result.utf8.isEmpty())
            clipboard_.setListing(result.utf8);
        else
            clipboard_.setText(c.pane->text());
    }
    listed_ = result.folder;
    driveBefore_ = c.drives->drive();
    if (result.folderRead)
        listedSubFolders_ = std::move(result.subFolders);
    listedText_ = std::move(result.utf8);
    lastListedRequest_ = result.generation;
    runWaiting(result.generation);
    emit listed();
    endedIfIdle();
}

void ListingController::returnToListed(bool keepPane)
{
    Controls& c = controls_;
    if (listed_.isEmpty())
        c.folders->showNothing();
    else if (!(c.folders->folder() == listed_))
        c.folders->showFolder(listed_, listedSubFolders_);
    {
        const QSignalBlocker block(c.drives);
        c.drives->setDrive(driveBefore_);
    }
    if (keepPane)
        return;
    // The listing as it stood before the read, which may have shown its
    // progress meanwhile.
    if (!c.pane->shows(listedText_)) {
        c.pane->setListing(listedText_, PaneDocument());
        if (c.copy->isChecked()) {
            clipboard_.clear();
            clipboard_.setListing(listedText_);
        }
    }
}

void ListingController::showReading(bool textNow)
{
    Controls& c = controls_;
    if (pendingReason_ != OpenReason::Options) {
        // Where the read is going, and the listing of where it was is gone.
        const FolderPath& target = pendingFolders_.front();
        if (!(c.folders->folder() == target))
            c.folders->showGoingTo(target);
        if (movesDriveChooser(pendingReason_)) {
            const QSignalBlocker block(c.drives);
            c.drives->setDrive(qstr(platform_.volumes.driveOf(view(target.text()))));
        }
        clipboard_.clear();
    }
    if (!showingProgress_) {
        showingProgress_ = true;
        readClock_.start();
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        progressTimer_.start();
    }
    if (textNow)
        c.pane->setText(progressText(runner_.entriesSoFar(), runner_.foldersSoFar(), readClock_.elapsed()));
}

void ListingController::endReading()
{
    if (!showingProgress_)
        return;
    showingProgress_ = false;
    progressTimer_.stop();
    QGuiApplication::restoreOverrideCursor();
}

void ListingController::cancelReading()
{
    if (!runner_.running())
        return;
    runner_.cancel();
    endReading();
    dropWaiting();
    if (pendingReason_ == OpenReason::StartUp) {
        // Nothing was listed before: the start-up's recovery takes over.
        returnToListed(true);
        controls_.pane->setText(QString());
        emit readFailed(OpenReason::StartUp);
        endedIfIdle();
        return;
    }
    returnToListed(true);
    controls_.files->setContents(listed_.text(), NameList());
    controls_.pane->setText(QString());
    clipboard_.clear();
    if (controls_.copy->isChecked())
        clipboard_.setText(QString());
    listedText_.clear();
    emit readingEnded();
}

void ListingController::abandon()
{
    runner_.cancel();
    endReading();
    dropWaiting();
}

void ListingController::whenListed(std::function<void(bool listed)> action)
{
    whenListed(runner_.running() ? pendingRequest_ : 0, std::move(action));
}

void ListingController::whenListed(std::uint64_t request, std::function<void(bool listed)> action)
{
    if (runner_.running() && request == pendingRequest_) {
        waiting_.push_back({request, std::move(action)});
        return;
    }
    // Listed already, unless a later request, or a failure, came since.
    action(request == 0 || request == lastListedRequest_);
}

void ListingController::runWaiting(std::uint64_t listedRequest)
{
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    for (Waiting& w : waiting)
        w.action(w.request == listedRequest);
}

void ListingController::dropWaiting()
{
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    for (Waiting& w : waiting)
        w.action(false);
}

void ListingController::endedIfIdle()
{
    if (!runner_.running())
        emit readingEnded();
}

void ListingController::applyControlStates()
{
    Controls& c = controls_;
    const ControlStates states = controlStates(modeOfControls(c), cutCount_);
    for (QWidget* option :
         {static_cast<QWidget*>(c.withExtension), static_cast<QWidget*>(c.withoutExtension)})
        option->setEnabled(states.fileOptions);
    for (OptionButton* option : c.typeGroups)
        option->setEnabled(states.fileOptions);
    c.fullPath->setEnabled(states.fullPath);
}

void ListingController::showSubFolders()
{
    applyControlStates();
    rebuild();
}

void ListingController::showFiles()
{
    applyControlStates();
    rebuild();
}

void ListingController::chooseTypeGroup(OptionButton* option)
{
    for (std::size_t i = 0; i < controls_.typeGroups.size(); ++i) {
        if (controls_.typeGroups[i] == option)
            controls_.files->setPattern(qstr(typeGroupPatterns(i, typeGroupAdditions_)));
    }
    rebuild();
}

void ListingController::takeTypeGroupAdditions(const TypeGroupAdditions& additions)
{
    typeGroupAdditions_ = additions;
    typeGroupsRead_ = true;
    for (std::size_t i = 0; i < controls_.typeGroups.size(); ++i) {
        if (!controls_.typeGroups[i]->isSelected())
            continue;
        const QString patterns = qstr(typeGroupPatterns(i, typeGroupAdditions_));
        if (patterns == controls_.files->pattern())
            return;
        controls_.files->setPattern(patterns);
        if (modeOfControls(controls_) == ListingMode::Files)
            rebuild();
    }
}

// The cut-count prompt: each step runs whether or not the one before it took.
void ListingController::askCutCount()
{
    const auto reply = dialogs_.inputBox(window_, QStringLiteral("何文字カットしますか"),
                                         QStringLiteral("字数カット"), QStringLiteral("0"));
    const QString decimal = QLocale().decimalPoint();
    const auto count =
        parseCutReply(view(reply.value_or(QString())), decimal.isEmpty() ? u'.' : decimal[0].unicode());
    if (count)
        cutCount_ = *count;
    rebuild();
    applyControlStates();
}

// The reset: the cut and the extension choice; numbering, the full-path and
// copy ticks, the mode and the filter stay.
void ListingController::resetCutAndExtension()
{
    cutCount_ = 0;
    applyControlStates();
    controls_.withExtension->select();
    rebuild();
}

} // namespace sorvanta
