// Runs a built program as the system ends it: started, and once it has its
// own handler for SIGTERM (before that the signal would end it without the
// save), ended by SIGTERM, which saves as a close does.
#pragma once

#include "signal_state.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace sorvanta::test {

struct Ended {
    bool ranUntilEnded = false; // it was up, caught SIGTERM and ended
    int status = -1;
    QByteArray err;
};

// Starts the program (in `workingFolder`, unless empty) and, `after` it
// catches SIGTERM, ends it so; a program that ends on its own first reports
// how.
inline Ended runUntilEnded(const std::string& program, const QStringList& arguments,
                           const QProcessEnvironment& env,
                           std::chrono::milliseconds after = std::chrono::milliseconds(0),
                           const std::string& workingFolder = {})
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(QString::fromStdString(program), arguments);
    Ended ended;
    if (!process.waitForStarted())
        return ended;
    // Looked at often: the moment the handler is set is one a test may want.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool caught = false;
    while (!caught && process.state() == QProcess::Running && std::chrono::steady_clock::now() < giveUp) {
        caught = catchesSignal(static_cast<pid_t>(process.processId()), SIGTERM);
        if (!caught)
            std::this_thread::yield();
    }
    if (after.count() > 0)
        std::this_thread::sleep_for(after);
    if (caught && process.state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ended.ranUntilEnded = true;
    }
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished();
    ended.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ended.err = process.readAllStandardError();
    return ended;
}

} // namespace sorvanta::test
