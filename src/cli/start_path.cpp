#include "cli/start_path.h"

#include "platform/qt/native_path.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace sorvanta {

namespace {

std::filesystem::path fsPath(const QByteArray& native)
{
    return std::filesystem::path(native.toStdString());
}

} // namespace

QByteArray absolutePath(const QByteArray& path)
{
    QByteArray absolute = path;
    if (!QDir::isAbsolutePath(QString::fromLatin1(path)))
        absolute = nativePathBytes(QDir::currentPath()) + '/' + path;
    // Latin-1 carries every byte through unchanged, and no byte of a UTF-8
    // sequence is "/" or ".", so names in any encoding survive the cleaning.
    return QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
}

std::optional<std::string> unreadableFolderReason(const QByteArray& nativeFolder)
{
    std::error_code error;
    std::filesystem::directory_iterator probe(fsPath(nativeFolder), error);
    if (error)
        return error.message();
    return std::nullopt;
}

std::optional<StartFolder> resolveStartPath(const QByteArray& argument, std::string& message)
{
    const QByteArray path = absolutePath(argument);
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(path), error);
    StartFolder start;
    if (!error && std::filesystem::is_directory(status)) {
        start.nativeFolder = path.toStdString();
    } else if (!error) {
        const qsizetype slash = path.lastIndexOf('/');
        start.nativeFolder = slash <= 0 ? std::string("/") : path.left(slash).toStdString();
        start.nativeFile = path.mid(slash + 1).toStdString();
    }
    std::optional<std::string> reason;
    if (error)
        reason = error.message();
    else
        reason = unreadableFolderReason(QByteArray::fromStdString(start.nativeFolder));
    if (reason) {
        message = "sorvanta: cannot open " + argument.toStdString() + ": " + *reason;
        return std::nullopt;
    }
    return start;
}

} // namespace sorvanta
