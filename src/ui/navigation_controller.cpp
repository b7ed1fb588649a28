#include "ui/navigation_controller.h"

#include "core/folder_click.h"
#include "core/path_functions.h"
#include "platform/bounded_call.h"
#include "platform/qt/qt_text.h"
#include "ui/empty_drive_warning.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace sorvanta {

QStringList droppedFileNames(const QMimeData* data)
{
    QStringList names;
    if (!data || !data->hasUrls())
        return names;
    // Every name counts, so two names of which one is remote are two names;
    // a remote address names no file here and is given as empty.
    for (const QUrl& url : data->urls())
        names << (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString());
    return names;
}

NavigationController::NavigationController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                                           ListingController& listing, QWidget* window)
    : controls_(controls), platform_(platform), dialogs_(dialogs), listing_(listing), window_(window)
{
}

void NavigationController::changeDrive()
{
    Controls& c = controls_;
    const QString drive = c.drives->drive();
    if (c.folders->openDrive(drive)) {
        listing_.rebuild();
        return;
    }

    // Recovery: warn about an empty medium, then fall back to the program's
    // drive, whose change runs nested here. Never fall back to a drive that
    // has just failed: the program's own drive without its medium would
    // otherwise fail again and again.
    warnEmptyDrive(platform_, dialogs_, window_, drive);
    const QString fallback = qstr(platform_.driveOf(platform_.programFolder()));
    if (fallback.isEmpty() || fallback == drive || fallback == failedDrive_)
        return;
    const QString outer = failedDrive_;
    failedDrive_ = drive;
    c.drives->setDrive(fallback);
    failedDrive_ = outer;
}

void NavigationController::openClickedFolder()
{
    FolderList* folders = controls_.folders;
    const QString clicked = folders->entry(folders->clickedIndex());
    const QString target =
        qstr(folderClickTarget(view(clicked), view(listing_.currentFolder()), platform_.separator()));
    // A folder that vanished or is denied: the list and the listing stay as
    // they are, without a message.
    if (folders->setPath(target))
        listing_.rebuild();
}

void NavigationController::listAfresh()
{
    if (controls_.folders->reopen())
        listing_.rebuild();
}

void NavigationController::openDrop(const QMimeData* data)
{
    const QStringList names = droppedFileNames(data);
    if (names.size() == 1 && !names[0].isEmpty())
        openDroppedPath(names[0]);
}

void NavigationController::openDroppedPath(const QString& dropped)
{
    Controls& c = controls_;
    // A path that is gone, or a folder that cannot be opened, leaves every
    // control as it was: check before anything moves. So does a path whose
    // file system does not answer (a dead network mount) within the bound.
    enum class Kind { Gone, Folder, File };
    const std::optional<Kind> kind = callWithin(kRemoteCallBound, [path = dropped] {
        const QFileInfo info(path);
        return !info.exists() ? Kind::Gone : info.isDir() ? Kind::Folder : Kind::File;
    });
    if (!kind || *kind == Kind::Gone)
        return;
    const bool isFolder = *kind == Kind::Folder;
    const char16_t sep = platform_.separator();

    QString droppedPath = dropped;
    QString folder = droppedPath;
    if (!isFolder) {
        const FolderAbove up = oneUpFolderFullPass(view(droppedPath), sep);
        droppedPath = qstr(up.trimmedPath);
        // A file in a root gives the bare designator (C:) or, on POSIX,
        // nothing: both mean the root.
        folder = up.folder.empty() ? QString(QChar(sep)) : qstr(up.folder);
    }
    // The folder is opened before the drive moves: one that cannot be read
    // leaves the drive and the listing where they were. The drive change
    // then keeps the folder list in the folder, which lies on that drive.
    if (!c.folders->setPath(folder))
        return;
    c.drives->setDrive(qstr(platform_.driveOf(view(dropped))));
    listing_.rebuild();

    if (isFolder)
        return;
    selectFile(qstr(fileNamePart(view(droppedPath), sep)));
}

void NavigationController::selectFile(const QString& name)
{
    FileList* files = controls_.files;
    for (int i = 0; i < files->count(); ++i) {
        if (files->entry(i) == name) { // exact, letter case included
            files->setSelected(i);
            files->refresh();
            files->setCurrentName(files->entry(i));
            break;
        }
    }
}

} // namespace sorvanta
