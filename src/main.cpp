#ifdef _WIN32
#include "platform/windows_platform.h"
#else
#include "platform/qt/posix_platform.h"
#include "platform/qt/termination_request.h"
#endif
#include "cli/command_line.h"
#include "cli/start_path.h"
#include "platform/allocator_tuning.h"
#include "platform/bounded_call.h"
#include "ui/application.h"
#include "ui/begun_start.h"
#include "ui/form1.h"
#include "ui/qt_screens.h"
#include "ui/qt_seams.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace {
// The window until it closes; the application's exit code.
// `begun`: the start-up begun before the application, where it could be.
int runWindow(int& argc, char** argv, const sorvanta::StartFolder& start, const sorvanta::Platform& platform,
              std::optional<sorvanta::BegunStart> begun)
{
    QApplication app(argc, argv);
    sorvanta::setUpApplication();

    sorvanta::QtDialogs dialogs;
    sorvanta::QtClipboard clipboard;
    const sorvanta::QtScreens screens;
#ifndef _WIN32
    // Caught from before the start-up lists its folder, so that an end asked
    // for meanwhile is taken once the window is up, not while its
    // constructor waits for a listing.
    sorvanta::TerminationRequest termination;
#endif
    sorvanta::Form1 form(platform, screens, dialogs, clipboard, start,
                         begun ? std::move(*begun) : sorvanta::beginStart(platform, start));
    // Ended by the system: saved as at any close, then every event loop
    // ends, a modal dialog's too.
#ifndef _WIN32
    QObject::connect(&termination, &sorvanta::TerminationRequest::requested, &form, [&form] {
        form.close();
        QCoreApplication::quit();
    });
    termination.listen();
#endif
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form] { form.session().shutDown(); });
    form.show();
    return app.exec();
}
} // namespace

int main(int argc, char* argv[])
{
    sorvanta::keepLargeBuffersForReuse();
    const sorvanta::CommandLine commandLine = sorvanta::parseCommandLine(sorvanta::argumentTexts(argc, argv));
    if (commandLine.action != sorvanta::CommandLine::Action::Window)
        return sorvanta::runCommandLine(argc, argv, commandLine);
    sorvanta::StartFolder start;
    if (commandLine.startPath) {
        // A path on a mount that does not answer opens the window as without
        // one, as a path that is gone does.
        const QByteArray argument = *commandLine.startPath;
        const auto resolved = sorvanta::callWithin(
            sorvanta::kRemoteCallBound, [argument] { return sorvanta::resolveStartPath(argument); });
        if (!resolved)
            std::cerr << "sorvanta: cannot open " << argument.toStdString()
                      << ": the file system does not answer" << std::endl;
        else {
            start = resolved->value.value_or(start);
            if (!resolved->reason.empty())
                std::cerr << resolved->reason << std::endl;
        }
    }

    // Made before the window and never destroyed: a read abandoned on a file
    // system that does not answer still holds it on its own thread.
#ifdef _WIN32
    const sorvanta::WindowsPlatform platform;
#else
    const sorvanta::PosixPlatform platform;
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Wayland lets no program place its own window; X11 (through XWayland
    // where needed) restores the placement. The user's choice still wins.
    // Elsewhere Qt ships only its own platform plugin and picks it itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
    // The settings read and the folder's read begun before the application
    // connects to the display, loads its plugins and fonts: the read runs
    // meanwhile. Only the application knows the program's folder on a
    // system without /proc; there the start waits for it.
    sorvanta::nameApplication();
#ifndef _WIN32
    // An end asked for from here on waits until the window takes it, one
    // asked for while a slow settings folder is read too.
    sorvanta::catchTerminationSignals();
#endif
    std::optional<sorvanta::BegunStart> begun;
    if (!platform.programFolder().empty())
        begun = sorvanta::beginStart(platform.seams(), start);
    const int exitCode = runWindow(argc, argv, start, platform.seams(), std::move(begun));
    // The window and the application are gone in order (the clipboard handed
    // to the system's keeper) and the settings saved. A listing or a volume
    // query may still be running on its thread, over Qt and the platform: the
    // program's static objects are not destroyed under it, the process ends.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
