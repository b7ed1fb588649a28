#include "ui/navigation_controller.h"

#include "core/folder_click.h"
#include "core/path_functions.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "ui/empty_drive_warning.h"

#include <QDir>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>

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
    connect(&listing_, &ListingController::readFailed, this, [this](OpenReason reason) {
        if (reason == OpenReason::DriveChange)
            recoverDrive();
    });
}

void NavigationController::changeDrive()
{
    failedDrive_.clear();
    openDrive(controls_.drives->drive());
}

void NavigationController::openDrive(const QString& drive, const std::vector<FolderPath>& preferred)
{
    Controls& c = controls_;
    const char16_t sep = platform_.locations.separator();
    {
        const QSignalBlocker block(c.drives);
        c.drives->setDrive(drive);
    }
    askedDrive_ = drive;
    // A drive whose folder is open stays there (or goes to its nearest
    // ancestor that still exists); another drive opens at its root.
    std::vector<FolderPath> bases = preferred;
    bases.push_back(c.folders->folder());
    std::vector<FolderPath> folders;
    for (const FolderPath& base : bases) {
        if (base.isEmpty() || qstr(platform_.volumes.driveOf(view(base.text()))) != drive)
            continue;
        folders.push_back(base);
        for (FolderPath& above : base.ancestors(sep))
            folders.push_back(std::move(above));
    }
    const FolderPath root = FolderPath::fromText(drive, sep);
    if (std::find(folders.begin(), folders.end(), root) == folders.end())
        folders.push_back(root);
    listing_.open(std::move(folders), OpenReason::DriveChange);
}

void NavigationController::recoverDrive()
{
    // Warn about an empty medium, then fall back to the program's drive.
    // Never fall back to a drive that has just failed: the program's own
    // drive without its medium would otherwise fail again and again.
    const QString drive = askedDrive_;
    warnEmptyDrive(platform_.volumes, dialogs_, window_, drive);
    const QString fallback = qstr(platform_.volumes.driveOf(platform_.locations.programFolder()));
    if (fallback.isEmpty() || fallback == drive || fallback == failedDrive_) {
        failedDrive_.clear();
        return;
    }
    failedDrive_ = drive;
    openDrive(fallback);
}

void NavigationController::openClickedFolder()
{
    FolderList* folders = controls_.folders;
    const QString clicked = folders->entry(folders->clickedIndex());
    if (clicked.isEmpty())
        return;
    const QString target = qstr(
        folderClickTarget(view(clicked), view(listing_.folderGoneTo()), platform_.locations.separator()));
    // A folder that vanished or is denied: the list and the listing stay as
    // they are, without a message.
    listing_.open({folders->folderNamed(target)}, OpenReason::FolderClick);
}

void NavigationController::listAfresh()
{
    // The folder shown, or, when it has vanished, its nearest ancestor that
    // can still be read.
    const FolderPath shown = controls_.folders->folder();
    if (shown.isEmpty())
        return;
    std::vector<FolderPath> folders{shown};
    for (FolderPath& above : shown.ancestors(platform_.locations.separator()))
        folders.push_back(std::move(above));
    listing_.open(std::move(folders), OpenReason::Refresh);
}

void NavigationController::openDrop(const QMimeData* data)
{
    const QStringList names = droppedFileNames(data);
    if (names.size() == 1 && !names[0].isEmpty())
        openDroppedPath(names[0]);
}

void NavigationController::openDroppedPath(const QString& dropped)
{
    // A path that is gone leaves every control as it was: check before
    // anything moves. So does a path whose file system does not answer (a
    // dead network mount) within the bound. A folder that cannot be read
    // fails as its read does, and leaves the window where it was too.
    const std::optional<PathKind> kind =
        platform_.files.boundedKindOf(nativePathBytes(dropped).toStdString());
    if (!kind || *kind == PathKind::Gone)
        return;
    const bool isFolder = *kind == PathKind::Folder;
    const char16_t sep = platform_.locations.separator();

    QString droppedPath = dropped;
    QString folder = droppedPath;
    if (!isFolder) {
        const FolderAbove up = oneUpFolderFullPass(view(droppedPath), sep);
        droppedPath = qstr(up.trimmedPath);
        // A file in a root gives the bare designator (C:) or, on POSIX,
        // nothing: both mean the root.
        folder = up.folder.empty() ? QString(QChar(sep)) : qstr(up.folder);
    }
    // One read: the folder, with the drive chooser moved to its drive when
    // it is listed.
    const std::uint64_t request = listing_.open({controls_.folders->folderNamed(folder)}, OpenReason::Drop);
    if (isFolder)
        return;
    listing_.whenListed(request, [this, name = qstr(fileNamePart(view(droppedPath), sep))](bool listed) {
        if (listed)
            selectFile(name);
    });
}

void NavigationController::selectFile(const QString& name)
{
    FileList* files = controls_.files;
    const int i = files->indexOf(name); // exact, letter case included
    if (i < 0)
        return;
    files->setSelected(i);
    files->refresh();
    files->setCurrentName(files->entry(i));
}

} // namespace sorvanta
