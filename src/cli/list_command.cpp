#include "cli/list_command.h"

#include "cli/standard_output.h"
#include "cli/start_path.h"
#include "core/file_text.h"
#include "core/file_type_patterns.h"
#include "core/path_functions.h"
#include "platform/file_store.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/type_group_source.h"

#include <QFile>

#ifdef _WIN32
#include "platform/windows_platform.h"
#else
#include "platform/qt/posix_platform.h"
#endif

#include <filesystem>
#include <iostream>
#include <system_error>

namespace sorvanta {

namespace {

// A file stands for its folder, as the window opens on a file's folder.
std::string listedFolder(const QByteArray& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(fsPath(path), error);
    if (error || std::filesystem::is_directory(status))
        return path.toStdString();
    return folderOfFile(path);
}

} // namespace

ListingRequest listRequest(const ListArguments& list, const Platform& platform)
{
    const char16_t sep = platform.separator();
    ListingRequest request;
    std::string unnamed; // listingBytes says why
    request.nativeFolder = listedFolder(absolutePath(list.folder, unnamed).value_or(QByteArray()));
    // The folder as the folder list shows it once it has opened it.
    request.folder =
        normalFolderPath(view(pathFromNativeBytes(QByteArray::fromStdString(request.nativeFolder))), sep);
    request.mode = list.mode;
    // The same groups as the window's, with the additions of 表示拡張子.ini.
    request.filePatterns = typeGroupPatterns(list.typeGroup, readTypeGroupAdditions(platform));
    request.options.numbered = list.numbered;
    request.options.fullPath = list.fullPath;
    request.options.withExtension = list.withExtension;
    request.options.cutCount = list.cutCount;
    request.options.separator = sep;
    return request;
}

std::optional<std::string> listingBytes(const ListArguments& list, const Platform& platform,
                                        std::string& message)
{
    if (std::string unnamed; !absolutePath(list.folder, unnamed)) {
        message = "sorvanta: cannot read folder " + list.folder.toStdString() + ": " + unnamed;
        return std::nullopt;
    }
    const ListingRequest request = listRequest(list, platform);
    if (const auto reason = unreadableFolderReason(QByteArray::fromStdString(request.nativeFolder))) {
        message = "sorvanta: cannot read folder " + list.folder.toStdString() + ": " + *reason;
        return std::nullopt;
    }
    const Listing listing = runListing(request, platform);
    if (!listing.folderRead) {
        // Nothing is printed or written: part of a folder is not its listing.
        message = "sorvanta: cannot read folder " + list.folder.toStdString();
        if (listing.readError)
            message += ": " + listing.readError.message();
        return std::nullopt;
    }
    if (!list.outputFile)
        return standardOutputBytes(request, listing, list.entryEnd, platform);
    return encodeFileText(platform, listing.text() + u"\r\n"); // the export's final line end
}

int runListCommand(const ListArguments& list)
{
#ifdef _WIN32
    const WindowsPlatform platform;
#else
    const PosixPlatform platform;
#endif
    std::string message;
    const auto bytes = listingBytes(list, platform, message);
    if (!bytes) {
        std::cerr << message << '\n';
        return 1;
    }
    if (list.outputFile && *list.outputFile != "-") {
        if (const std::error_code error = writeFileOrWhy(list.outputFile->toStdString(), *bytes)) {
            std::cerr << "sorvanta: cannot write " << list.outputFile->toStdString() << ": "
                      << error.message() << '\n';
            return 1;
        }
        return 0;
    }
    return writeToStandardOutput(*bytes);
}

} // namespace sorvanta
