#include "ui/listing_controller.h"

#include "core/cut_reply.h"
#include "platform/qt/qt_text.h"

#include <QLocale>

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

ListingController::ListingController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                                     Clipboard& clipboard, TypeGroupAdditions typeGroupAdditions,
                                     QWidget* window)
    : controls_(controls), platform_(platform), dialogs_(dialogs), clipboard_(clipboard),
      typeGroupAdditions_(std::move(typeGroupAdditions)), window_(window)
{
    controls_.files->setPattern(qstr(typeGroupPatterns(kInitialGroup, typeGroupAdditions_)));
}

void ListingController::rebuild()
{
    const char16_t sep = platform_.separator();
    ListingRequest request = listingRequestFromControls(controls_, cutCount_, sep);
    request.files = controls_.folders->takeFilesRead();
    const QString folder = qstr(request.folder);
    controls_.pane->setText(QString());
    clipboard_.clear();

    QString text;
    try {
        Listing listing = runListing(std::move(request), platform_);
        // Written straight into the QString the pane takes: a million-line
        // listing is not copied on its way.
        text = QString(static_cast<qsizetype>(listing.textLength()), Qt::Uninitialized);
        listing.writeText(reinterpret_cast<char16_t*>(text.data()));
        // The file list moves to the folder even when it cannot be read: then
        // it is empty, and nothing of the folder listed before remains.
        controls_.files->setContents(folder, std::move(listing.files));
    } catch (const std::bad_alloc&) {
        // A listing larger than memory: the pane and the clipboard stay as
        // the first steps left them, empty.
        text.clear();
        controls_.files->setContents(folder, NameList());
    }
    currentFolder_ = qstr(recordedFolder(view(controls_.files->path()), sep));
    currentNative_ = controls_.folders->nativePath();

    if (!text.isEmpty())
        controls_.pane->setText(text);
    if (controls_.copy->isChecked()) {
        clipboard_.clear();
        clipboard_.setText(controls_.pane->text());
    }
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
