// Start and close: the start-up that restores the folder and the placement
// from 設定.ini or centres the window (Form_Load), its recovery, the save at
// every close (Form_Unload), and the layout on resize (Form_Resize).
#pragma once

#include "core/start_folder.h"
#include "ui/controls.h"
#include "ui/listing_controller.h"
#include "ui/navigation_controller.h"
#include "ui/seams.h"
#include "ui/window_placement.h"

#include <QObject>
#include <QString>

namespace sorvanta {

class SessionController : public QObject {
    Q_OBJECT
public:
    SessionController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                      ListingController& listing, NavigationController& navigation,
                      WindowPlacement& placement, QWidget* window, StartFolder start = {});

    void start();    // Form_Load
    void shutDown(); // Form_Unload: saves 設定.ini once, whatever closes the window
    void layOut();   // Form_Resize

    // The program's folder without a trailing separator, except at a root.
    QString appFolder() const { return appFolder_; }

private:
    bool restore(); // false wherever it fails, with what it did so far kept
    void recover();
    // Opens the start folder where the saved one would open; false when it
    // cannot be opened.
    bool openStartFolder();
    QString settingsPath() const;

    Controls& controls_;
    const Platform& platform_;
    Dialogs& dialogs_;
    ListingController& listing_;
    NavigationController& navigation_;
    WindowPlacement& placement_;
    QWidget* window_;
    QString appFolder_;
    StartFolder start_;
    bool shutDown_ = false;
};

} // namespace sorvanta
