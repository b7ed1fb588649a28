#include "ui/export_controller.h"

#include "core/export_naming.h"
#include "core/file_text.h"
#include "platform/bounded_call.h"
#include "platform/file_store.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "ui/folder_browser.h"

#include <QFile>

namespace sorvanta {

ExportController::ExportController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                                   ListingController& listing, QWidget* window)
    : controls_(controls), platform_(platform), dialogs_(dialogs), listing_(listing), window_(window)
{
}

QString ExportController::baseName() const
{
    std::u16string rootLabel;
    for (const Volume& v : platform_.volumes()) {
        if (v.driveText == u"/" && v.label != v.driveText)
            rootLabel = v.label;
    }
    return qstr(exportBaseName(view(listing_.currentFolder()), platform_.separator(), rootLabel));
}

bool ExportController::writeListingFile(const QByteArray& folder, const QString& name) const
{
    if (folder.isEmpty() || name.isEmpty())
        return false;
    const char sep = static_cast<char>(platform_.separator());
    const QByteArray listed = listing_.currentNativeFolder();
    const QByteArray listedName = listed.mid(listed.lastIndexOf(sep) + 1);
    const QByteArray nativeName =
        pathFromNativeBytes(listedName) == name ? listedName : nativePathBytes(name);
    const QByteArray path = (folder.endsWith(sep) ? folder : folder + sep) + nativeName + ".txt";
    const std::string bytes =
        encodeFileText(platform_, view(controls_.pane->text() + QStringLiteral("\r\n")));
    // A target on a mount that no longer answers: the export has failed.
    return callWithin(kRemoteCallBound,
                      [path = path.toStdString(), bytes] { return writeFileSafely(path, bytes); })
        .value_or(false);
}

void ExportController::exportHere()
{
    listing_.waitUntilListed(); // the listing, never the progress of a read
    const QString name = baseName();
    if (name.isEmpty()) {
        controls_.exportAgain->setEnabled(false);
        return;
    }
    lastSaveFolder_ = listing_.currentFolder();
    lastSaveNative_ = listing_.currentNativeFolder();
    controls_.exportAgain->setEnabled(writeListingFile(lastSaveNative_, name));
}

void ExportController::exportToChosenFolder()
{
    listing_.waitUntilListed();
    const QString previous = lastSaveFolder_;
    lastSaveFolder_ = browseFolder(dialogs_, window_, QStringLiteral("フォルダを選択して下さい"), QString());
    if (!lastSaveFolder_.isEmpty()) {
        lastSaveFolder_ = qstr(trimPickedFolder(view(lastSaveFolder_), platform_.separator()));
        lastSaveNative_ = nativePathBytes(lastSaveFolder_);
        controls_.exportAgain->setEnabled(writeListingFile(lastSaveNative_, baseName()));
    } else if (!previous.isEmpty()) {
        lastSaveFolder_ = previous;
        controls_.exportAgain->setEnabled(true);
    }
}

void ExportController::exportAgain()
{
    listing_.waitUntilListed();
    // Success or failure, "1つ前" stays enabled so the user can try again.
    writeListingFile(lastSaveNative_, baseName());
}

} // namespace sorvanta
