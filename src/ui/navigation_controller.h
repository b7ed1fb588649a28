// Navigation: the drive change, the folder click and a drop on the folder
// list, and the memory of the drive whose opening failed last.
#pragma once

#include "ui/controls.h"
#include "ui/listing_controller.h"
#include "ui/seams.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QMimeData;

namespace sorvanta {

// The names a drop carries, in native form; a name that is no local file
// (a web address) is empty, so that it still counts as a name.
QStringList droppedFileNames(const QMimeData* data);

class NavigationController : public QObject {
    Q_OBJECT
public:
    NavigationController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                         ListingController& listing, QWidget* window);

    // Drive1_Change, on the user's pick: opens the drive picked and lists it;
    // when it cannot be opened, warns of an empty medium and falls back to
    // the program's drive.
    void changeDrive();
    // Opens `drive` as a drive change does, the drive chooser moved to it:
    // at the first of `preferred` (or of their ancestors) on that drive, then
    // at the folder shown, or at the drive's root.
    void openDrive(const QString& drive, const std::vector<FolderPath>& preferred = {});
    // Dir1_Click: the listed folder goes up, any other entry opens.
    void openClickedFolder();
    // F5: reads the listed folder again, so a file just exported into it
    // appears; a folder that has vanished gives way to its nearest ancestor
    // that still exists.
    void listAfresh();
    // Dir1_OLEDragDrop: exactly one file or folder opens.
    void openDrop(const QMimeData* data);
    // Selects the first File1 entry equal to `name`, letter case included, as
    // the opening of a dropped file does; nothing when none matches.
    void selectFile(const QString& name);

private:
    void openDroppedPath(const QString& droppedPath);
    // A read asked for by a drive change failed: warn, then fall back.
    void recoverDrive();

    Controls& controls_;
    const Platform& platform_;
    Dialogs& dialogs_;
    ListingController& listing_;
    QWidget* window_;
    // The drive asked for last, and the one whose opening failed last, so the
    // fallback never returns to it.
    QString askedDrive_;
    QString failedDrive_;
};

} // namespace sorvanta
