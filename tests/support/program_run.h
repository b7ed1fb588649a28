// Runs a built program to its end, as a script would, and keeps what it
// said: its exit status (-1 when it crashed or did not end within a minute),
// its standard output and its standard error.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

namespace sorvanta::test {

struct ProgramRun {
    int status = -1;
    QByteArray out, err;
};

// The environment of a script run without a display: a listing must not
// need one.
inline QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

inline ProgramRun
runProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

#ifdef SORVANTA_BINARY
// A copy of the built program in `folder` (made if need be), where it keeps
// its 設定.ini beside itself; the copy's path.
inline std::string programCopiedInto(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/sorvanta";
    std::filesystem::copy_file(SORVANTA_BINARY, program);
    return program;
}
#endif

} // namespace sorvanta::test
