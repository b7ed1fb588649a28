#include "ui/export_controller.h"

#include "core/export_naming.h"
#include "core/file_text.h"
#include "platform/export_bytes.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "ui/folder_browser.h"

#include <QFile>

namespace sorvanta {

namespace {

QString unencodableMessage(const UnencodableText& failure)
{
    return QStringLiteral("「%1」の「%2」(U+%3) はこの文字コードで書けないため、ファイルを作成しませんでした。")
        .arg(qstr(failure.line), qstr(characterText(failure.character)),
             QString::number(static_cast<uint>(failure.character), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

ExportController::ExportController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                                   ListingController& listing, QWidget* window)
    : controls_(controls), platform_(platform), dialogs_(dialogs), listing_(listing), window_(window)
{
}

QString ExportController::baseName() const
{
    // The root's label as the drive chooser has it: asking the volumes again
    // could wait on a dead mount.
    const QString label = controls_.drives->labelOf(QStringLiteral("/"));
    const std::u16string rootLabel = label == QStringLiteral("/") ? std::u16string() : u16(label);
    return qstr(exportBaseName(view(listing_.currentFolder()), platform_.locations.separator(), rootLabel));
}

bool ExportController::writeListingFile(const QByteArray& folder, const QString& name) const
{
    if (folder.isEmpty() || name.isEmpty())
        return false;
    const char sep = static_cast<char>(platform_.locations.separator());
    const QByteArray listed = listing_.currentNativeFolder();
    const QByteArray listedName = listed.mid(listed.lastIndexOf(sep) + 1);
    const QByteArray nativeName =
        pathFromNativeBytes(listedName) == name ? listedName : nativePathBytes(name);
    const QByteArray path = (folder.endsWith(sep) ? folder : folder + sep) + nativeName + ".txt";
    auto encoded = exportBytes(view(controls_.pane->text()), choice_, platform_.codec);
    if (const auto* failure = std::get_if<UnencodableText>(&encoded)) {
        dialogs_.messageBox(window_, unencodableMessage(*failure), QStringLiteral("書式"), MessageStyle::Critical);
        return false;
    }
    const std::string bytes = std::get<std::string>(std::move(encoded));
    // A target on a mount that no longer answers: the export has failed.
    return !platform_.files.boundedWrite(path.toStdString(), bytes);
}

// An export pressed while a folder is read waits for that read's listing and
// writes it; when the read is cancelled, replaced or the program ends, the
// export is dropped, nothing is written, and it counts as one that failed.

void ExportController::exportHere()
{
    listing_.whenListed([this](bool listed) {
        const QString name = baseName();
        if (!listed || name.isEmpty()) {
            controls_.exportAgain->setEnabled(false);
            return;
        }
        lastSaveFolder_ = listing_.currentFolder();
        lastSaveNative_ = listing_.currentNativeFolder();
        controls_.exportAgain->setEnabled(writeListingFile(lastSaveNative_, name));
    });
}

void ExportController::exportToChosenFolder()
{
    // The browser opens at the click; the write waits for the listing.
    const QString previous = lastSaveFolder_;
    const QString picked =
        browseFolder(dialogs_, window_, QStringLiteral("フォルダを選択して下さい"), QString());
    if (picked.isEmpty()) {
        if (!previous.isEmpty())
            controls_.exportAgain->setEnabled(true);
        return;
    }
    lastSaveFolder_ = qstr(trimPickedFolder(view(picked), platform_.locations.separator()));
    lastSaveNative_ = nativePathBytes(lastSaveFolder_);
    listing_.whenListed([this, folder = lastSaveNative_](bool listed) {
        controls_.exportAgain->setEnabled(listed && writeListingFile(folder, baseName()));
    });
}

void ExportController::exportAgain()
{
    // Success or failure, "1つ前" stays enabled so the user can try again.
    listing_.whenListed([this, folder = lastSaveNative_](bool listed) {
        if (listed)
            writeListingFile(folder, baseName());
    });
}

} // namespace sorvanta
