// Form1: the program's one window. It makes the controls of the control
// table and wires their events to the controllers that own the rest: the
// listing, navigation, export, and start and close.
#pragma once

#include "core/platform.h"
#include "ui/begun_start.h"
#include "ui/controls.h"
#include "ui/export_controller.h"
#include "ui/format_controller.h"
#include "ui/listing_controller.h"
#include "ui/navigation_controller.h"
#include "ui/seams.h"
#include "ui/session_controller.h"
#include "ui/window_placement.h"

#include <QWidget>

#include <memory>

namespace sorvanta {

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its start-up, before the window is shown:
    // the placement is restored, and the start-up's folder is listed once
    // its read ends. `start` names a folder to open in place of the saved one.
    Form1(const Platform& platform, const Screens& screens, Dialogs& dialogs, Clipboard& clipboard,
          StartFolder start = {}, QWidget* parent = nullptr);
    // The same, from a start-up `begun` before (of the same `start`).
    Form1(const Platform& platform, const Screens& screens, Dialogs& dialogs, Clipboard& clipboard,
          StartFolder start, BegunStart begun, QWidget* parent = nullptr);
    ~Form1() override;

    ListingController& listing() { return *listing_; }
    NavigationController& navigation() { return *navigation_; }
    ExportController& exporter() { return *export_; }
    FormatController& format() { return *format_; }
    SessionController& session() { return *session_; }
    WindowPlacement& placement() { return *placement_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void connectHandlers();

    const Platform platform_; // the seams themselves are the caller's, alive as long as the window
    Controls controls_;
    FolderPath createdFolder_;
    WindowPlacement* placement_ = nullptr;
    std::unique_ptr<ListingRunner> runner_; // outlives the controllers that use it
    std::unique_ptr<ListingController> listing_;
    std::unique_ptr<NavigationController> navigation_;
    std::unique_ptr<ExportController> export_;
    std::unique_ptr<FormatController> format_;
    std::unique_ptr<SessionController> session_;
    std::unique_ptr<VolumeWatch> volumeWatch_; // dropped before the drive chooser it refreshes
};

} // namespace sorvanta
