#include "ui/session_controller.h"

#include "core/path_functions.h"
#include "core/resize_layout.h"
#include "core/settings_codec.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/settings_file.h"
#include "ui/empty_drive_warning.h"
#include "ui/layout_units.h"

#include <QDir>
#include <QFile>

namespace sorvanta {

SessionController::SessionController(Controls& controls, const Platform& platform, const Screens& screens,
                                     Dialogs& dialogs, ListingController& listing,
                                     NavigationController& navigation, WindowPlacement& placement,
                                     QWidget* window, FolderPath createdFolder, StartFolder start)
    : controls_(controls), platform_(platform), screens_(screens), dialogs_(dialogs), listing_(listing),
      navigation_(navigation), placement_(placement), window_(window),
      createdFolder_(std::move(createdFolder)), start_(std::move(start))
{
}

QString SessionController::settingsPath() const
{
    return settingsFilePath(platform_);
}

void SessionController::start(const StartPlan& plan)
{
    connect(&listing_, &ListingController::readFailed, this, [this](OpenReason reason) {
        if (reason == OpenReason::StartUp)
            recover();
    });
    restore(plan);
}

FolderPath SessionController::startFolder() const
{
    return startFolderOf(start_, createdFolder_, platform_.locations.separator());
}

void SessionController::listAtStart(const FolderPath& folder)
{
    startRead_ = folder;
    const std::uint64_t request = listing_.open({folder}, OpenReason::StartUp);
    if (start_.nativeFile.empty())
        return;
    listing_.whenListed(request,
                        [this, name = qstr(platform_.codec.decodeText(start_.nativeFile))](bool listed) {
                            if (listed)
                                navigation_.selectFile(name);
                        });
}

void SessionController::restore(const StartPlan& plan)
{
    const QString program = qstr(platform_.locations.programFolder());
    appFolder_ = program.endsWith(QChar(platform_.locations.separator())) && !isRootPath(view(program), u'/')
                     ? program.left(program.size() - 1)
                     : program;
    controls_.withExtension->select();

    if (plan.centre) {
        const std::vector<UnitRect> screens = screens_.availableAreas();
        placement_.centreOn(screens.empty() ? UnitRect{} : screens.front());
    }
    // The placement is applied before the window shows, whatever the folder
    // turns out to be, each value brought within the screens by the one
    // placement rule; the folder is listed once the window is up.
    if (plan.placement) {
        const SavedPlacement& saved = *plan.placement;
        const UnitRect placed = placeOnScreen(saved, placement_.outer(), screens_.availableAreas());
        placement_.apply({saved.top ? std::optional(placed.top) : std::nullopt,
                          saved.left ? std::optional(placed.left) : std::nullopt,
                          saved.height ? std::optional(placed.height) : std::nullopt,
                          saved.width ? std::optional(placed.width) : std::nullopt});
    }
    if (plan.recover)
        return recover(plan.folder);
    listAtStart(plan.folder);
}

void SessionController::recover(const FolderPath& savedFolder)
{
    warnEmptyDrive(platform_.volumes, dialogs_, window_, controls_.drives->drive());
    const QString programDrive = qstr(platform_.volumes.driveOf(platform_.locations.programFolder()));
    // The program's drive is listed even when it is the drive already shown,
    // so the window never starts with an empty listing and an empty
    // currentFolder.
    // Its drive change finds the folder of line 1, or the folder the window
    // was created showing.
    std::vector<FolderPath> preferred;
    for (const FolderPath& f : {savedFolder, startFolder()}) {
        if (!f.isEmpty() && !(f == startRead_)) // not the folder that just failed
            preferred.push_back(f);
    }
    if (!programDrive.isEmpty() && controls_.drives->setDrive(programDrive))
        navigation_.openDrive(programDrive, preferred);
    else
        listing_.open({startFolder()}, OpenReason::Refresh);
}

void SessionController::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    // An export waiting for a read is dropped, never written over an earlier
    // file with what the pane holds meanwhile.
    listing_.abandon();
    const Placement placement{placement_.top(), placement_.left(), placement_.height(), placement_.width()};
    // The per-user folder of an installed program may not exist yet. A failed
    // write keeps the earlier file whole, and a path that is not a regular
    // file (a link to /dev/null, a FIFO) is left as it is; the program ends
    // either way.
    QDir().mkpath(qstr(platform_.locations.settingsFolder()));
    const std::string bytes = settingsFileBytes(platform_.codec, controls_.folders->path(),
                                                controls_.folders->nativePath(), placement);
    // A file that already says the same is left as it is: no write and no
    // flush to the disk at every close of an unmoved window.
    const std::string path = nativePathBytes(settingsPath()).toStdString();
    if (platform_.files.readStart(path, kSettingsReadLimit) != bytes)
        platform_.files.write(path, bytes);
}

void SessionController::layOut()
{
    Controls& c = controls_;
    const ResizePlan plan =
        planResize(placement_.clientWidth(), placement_.clientHeight(), unitsFromPixels(c.drives->height()),
                   unitsFromPixels(c.formatFrame->height()), unitsFromPixels(c.typeFrame->height()));
    if (!plan.valid)
        return;
    if (plan.halfWidth) {
        const int half = pixelsFromUnits(*plan.halfWidth);
        c.pane->move(half, c.pane->y());
        c.drives->resize(half, c.drives->height());
        c.folders->resize(half, c.folders->height());
        c.pane->resize(half, c.pane->height());
    }
    c.pane->resize(c.pane->width(), pixelsFromUnits(plan.textHeight));
    if (!plan.folderListHeight || *plan.folderListHeight < 0)
        return; // the folder list refuses a negative height: the frames stay
    c.folders->resize(c.folders->width(), pixelsFromUnits(*plan.folderListHeight));
    for (QGroupBox* frame : {c.formatFrame, c.exportFrame, c.modeFrame})
        frame->move(frame->x(), c.folders->y() + c.folders->height());
    c.typeFrame->move(c.typeFrame->x(), c.formatFrame->y() + c.formatFrame->height());
}

} // namespace sorvanta
