#include "ui/listing_controller.h"

#include "core/cut_reply.h"
#include "core/file_type_patterns.h"
#include "platform/bounded_call.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QThread>

#include <utility>

#include <new>

namespace sorvanta {

ListingRequest listingRequestFromControls(const Controls& c, std::int16_t cutCount, char16_t separator)
{
    ListingRequest request;
    request.folder = u16(c.folders->path());
    request.nativeFolder = c.folders->nativePath().toStdString();
    request.mode = c.listFolders->isSelected() ? ListingMode::SubFolders
                   : c.listFiles->isSelected() ? ListingMode::Files
                                               : ListingMode::Neither;
    request.filePatterns = u16(c.files->pattern());
    if (request.mode == ListingMode::SubFolders) {
        std::vector<std::u16string> entries;
        entries.reserve(c.folders->subFolderPaths().size());
        for (const QString& path : c.folders->subFolderPaths())
            entries.push_back(u16(path));
        request.subFolders = std::move(entries);
    }
    request.options.numbered = c.numbered->isChecked();
    request.options.fullPath = c.fullPath->isChecked();
    request.options.withExtension = c.withExtension->isSelected();
    request.options.cutCount = cutCount;
    request.options.separator = separator;
    return request;
}

namespace {

// Long enough for any folder on a local disk, short enough to feel at once.
constexpr std::chrono::milliseconds kShortWait{120};

QString progressText(std::size_t entries)
{
    return QStringLiteral("読み込み中… %1 件（Esc で中止）").arg(entries);
}

} // namespace

ListingController::ListingController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                                     Clipboard& clipboard, TypeGroupAdditions typeGroupAdditions,
                                     QWidget* window)
    : controls_(controls), platform_(platform), dialogs_(dialogs), clipboard_(clipboard),
      typeGroupAdditions_(std::move(typeGroupAdditions)), window_(window), runner_(platform)
{
    controls_.files->setPattern(qstr(typeGroupPatterns(kInitialGroup, typeGroupAdditions_)));
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this,
            [this] { controls_.pane->setText(progressText(runner_.entriesSoFar())); });
    connect(&runner_, &ListingRunner::finished, this, [this](const std::shared_ptr<ListingResult>& result) {
        endReading();
        apply(std::move(*result));
        emit readingEnded();
    });
    qApp->installEventFilter(this);
}

ListingController::~ListingController()
{
    endReading();
}

void ListingController::rebuild()
{
    const auto began = std::chrono::steady_clock::now();
    // A click made while the rebuild before it still ran was queued behind
    // it: in a burst of such clicks, and while a read is in flight, nothing
    // waits, so the burst ends as soon as its last click is listed. Only
    // input that came through the event loop can be queued.
    const bool queuedInput = lastInputTime_ > lastRebuildInputTime_ && lastRebuildInputTime_ != 0 &&
                             lastInputTime_ - lastRebuildInputTime_ < lastBlockMs_;
    const bool inEventLoop = QThread::currentThread()->loopLevel() > 0;
    const bool burst = inEventLoop && (runner_.running() || queuedInput);
    lastRebuildInputTime_ = lastInputTime_;
    const char16_t sep = platform_.separator();
    ListingRequest request = listingRequestFromControls(controls_, cutCount_, sep);
    request.files = controls_.folders->takeFilesRead();
    const QString folder = qstr(request.folder);
    controls_.pane->setText(QString());
    clipboard_.clear();

    // The file list and the folder last listed move at the request; the
    // files themselves come with the result.
    controls_.files->setContents(folder, NameList());
    currentFolder_ = qstr(recordedFolder(view(folder), sep));
    currentNative_ = controls_.folders->nativePath();

    runner_.start(std::move(request), controls_.pane->newDocument());
    std::optional<ListingResult> result;
    if (!burst) {
        // The window repaints while it waits; clicks and keys wait their turn.
        // Outside the event loop (start-up, before the window shows) nobody
        // is kept waiting but by the folder itself: up to the remote bound.
        result = runner_.waitFor(inEventLoop ? kShortWait : kRemoteCallBound,
                                 [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    }
    if (result) {
        if (showingProgress_)
            endReading();
        apply(std::move(*result));
    } else {
        showReading();
    }

    lastBlockMs_ = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
            .count());
}

void ListingController::apply(ListingResult result)
{
    if (!result.complete) // cancelled, or larger than memory: left empty
        result.text.clear();
    // The file list moves to the folder even when it cannot be read: then it
    // is empty, and nothing of the folder listed before remains.
    // Only the rebuild moves the file list, so its path is the request's.
    controls_.files->setContents(controls_.files->path(), std::move(result.listing.files));
    if (!result.text.isEmpty())
        controls_.pane->setText(result.text, std::move(result.document));
    if (controls_.copy->isChecked()) {
        clipboard_.clear();
        clipboard_.setText(controls_.pane->text());
    }
}

void ListingController::showReading()
{
    if (!showingProgress_) {
        showingProgress_ = true;
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        progressTimer_.start();
    }
    controls_.pane->setText(progressText(runner_.entriesSoFar()));
}

void ListingController::endReading()
{
    if (!showingProgress_)
        return;
    showingProgress_ = false;
    progressTimer_.stop();
    controls_.pane->setText(QString());
    QGuiApplication::restoreOverrideCursor();
}

void ListingController::cancelReading()
{
    if (!runner_.running())
        return;
    runner_.cancel();
    endReading();
    apply(ListingResult());
    emit readingEnded();
}

void ListingController::waitUntilListed()
{
    if (!runner_.running())
        return;
    QEventLoop loop;
    connect(this, &ListingController::readingEnded, &loop, &QEventLoop::quit);
    loop.exec();
}

// Notes when the user's clicks and keys were made, and takes Esc anywhere in
// the window while a folder is being read.
bool ListingController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)
        lastInputTime_ = static_cast<QInputEvent*>(event)->timestamp();
    if (runner_.running() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_) {
            if (event->type() == QEvent::KeyPress)
                cancelReading();
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ListingController::enableFileOptions(bool enabled)
{
    Controls& c = controls_;
    for (QWidget* option :
         {static_cast<QWidget*>(c.withExtension), static_cast<QWidget*>(c.withoutExtension)})
        option->setEnabled(enabled);
    for (OptionButton* option : c.typeGroups)
        option->setEnabled(enabled);
}

void ListingController::showSubFolders()
{
    enableFileOptions(false);
    rebuild();
}

void ListingController::showFiles()
{
    enableFileOptions(true);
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
    controls_.fullPath->setEnabled(cutCount_ == 0);
}

// The reset: the cut and the extension choice; numbering, the full-path and
// copy ticks, the mode and the filter stay.
void ListingController::resetCutAndExtension()
{
    cutCount_ = 0;
    controls_.fullPath->setEnabled(true);
    controls_.withExtension->select();
    rebuild();
}

} // namespace sorvanta
