// Start and close: the start-up that restores the folder and the placement
// from 設定.ini or centres the window (Form_Load), its recovery, the save at
// every close (Form_Unload), and the layout on resize (Form_Resize).
#pragma once

#include "core/start_folder.h"
#include "ui/controls.h"
#include "ui/listing_controller.h"
#include "ui/navigation_controller.h"
#include "ui/seams.h"
#include "ui/start_plan.h"
#include "ui/window_placement.h"

#include <QObject>
#include <QString>

namespace sorvanta {

class SessionController : public QObject {
    Q_OBJECT
public:
    SessionController(Controls& controls, const Platform& platform, const Screens& screens, Dialogs& dialogs,
                      ListingController& listing, NavigationController& navigation,
                      WindowPlacement& placement, QWidget* window, FolderPath createdFolder,
                      StartFolder start = {});

    // Form_Load: the placement restored at once, the folder's read asked for
    // (or taken on, where `plan` started it); it is listed once the window
    // is up.
    void start(const StartPlan& plan);
    void shutDown(); // Form_Unload: saves 設定.ini once, whatever closes the window
    void layOut();   // Form_Resize

    // The program's folder without a trailing separator, except at a root.
    QString appFolder() const { return appFolder_; }

private:
    // Runs the recovery wherever it fails, with what it did so far kept.
    void restore(const StartPlan& plan);
    void recover(const FolderPath& savedFolder = {});
    // The folder the window was started on, or else created showing.
    FolderPath startFolder() const;
    void listAtStart(const FolderPath& folder);
    QString settingsPath() const;

    Controls& controls_;
    const Platform& platform_;
    const Screens& screens_;
    Dialogs& dialogs_;
    ListingController& listing_;
    NavigationController& navigation_;
    WindowPlacement& placement_;
    QWidget* window_;
    QString appFolder_;
    FolderPath createdFolder_; // the process's current folder
    StartFolder start_;
    FolderPath startRead_; // the folder start-up asked to read
    bool shutDown_ = false;
};

} // namespace sorvanta
