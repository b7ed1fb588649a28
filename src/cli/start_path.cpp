#include "cli/start_path.h"

#include "platform/qt/native_path.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace sorvanta {

namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
} // namespace

std::string folderOfFile(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf(kSeparator);
    if (slash <= 0)
        return std::string(1, kSeparator);
    QByteArray folder = path.left(slash);
#ifdef _WIN32
    if (folder.endsWith(':'))
        folder += kSeparator; // a drive's root
#endif
    return folder.toStdString();
}

std::filesystem::path fsPath(const QByteArray& native)
{
#ifdef _WIN32
    // UTF-8 here; a narrow string would be read in the ANSI code page.
    return std::filesystem::path(std::u8string(native.begin(), native.end()));
#else
    return std::filesystem::path(native.toStdString());
#endif
}

Outcome<QByteArray> absolutePath(const QByteArray& path)
{
    QByteArray absolute = path;
    if (!QDir::isAbsolutePath(QString::fromLatin1(path))) {
        // Qt gives "" for a folder past PATH_MAX, and "/." would then list
        // the root; the standard library still names it by walking up.
        QByteArray current = nativePathBytes(QDir::currentPath());
        if (current.isEmpty()) {
            std::error_code error;
            const std::filesystem::path walked = std::filesystem::current_path(error);
            if (error || walked.empty())
                return Outcome<QByteArray>::failed(error ? error.message()
                                                         : "the current folder has no path");
            current = QByteArray::fromStdString(walked.string());
        }
        absolute = current + '/' + path;
    }
    // Latin-1 carries every byte through unchanged, and no byte of a UTF-8
    // sequence is "/" or ".", so names in any encoding survive the cleaning.
    const QString cleaned = QDir::cleanPath(QString::fromLatin1(absolute));
#ifdef _WIN32
    return Outcome<QByteArray>::of(QDir::toNativeSeparators(cleaned).toLatin1()); // cleanPath gives "/"
#else
    return Outcome<QByteArray>::of(cleaned.toLatin1());
#endif
}

std::optional<std::string> unreadableFolderReason(const QByteArray& nativeFolder)
{
    std::error_code error;
    std::filesystem::directory_iterator probe(fsPath(nativeFolder), error);
    if (error)
        return error.message();
    return std::nullopt;
}

Outcome<StartFolder> resolveStartPath(const QByteArray& argument)
{
    const Outcome<QByteArray> absolute = absolutePath(argument);
    if (!absolute)
        return Outcome<StartFolder>::failed("sorvanta: cannot open " + argument.toStdString() + ": " +
                                            absolute.reason);
    const QByteArray& path = *absolute.value;
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(path), error);
    StartFolder start;
    if (!error && std::filesystem::is_directory(status)) {
        start.nativeFolder = path.toStdString();
    } else if (!error) {
        start.nativeFolder = folderOfFile(path);
        start.nativeFile = path.mid(path.lastIndexOf(kSeparator) + 1).toStdString();
    }
    std::optional<std::string> reason;
    if (error)
        reason = error.message();
    else
        reason = unreadableFolderReason(QByteArray::fromStdString(start.nativeFolder));
    if (reason)
        return Outcome<StartFolder>::failed("sorvanta: cannot open " + argument.toStdString() + ": " +
                                            *reason);
    return Outcome<StartFolder>::of(std::move(start));
}

} // namespace sorvanta
