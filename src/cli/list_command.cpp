/*
 * Lists a folder and prints or writes the result, then ends the process. runListCommand picks the
 * platform and calls listingBytes, which checks the folder, builds a ListingRequest with
 * listRequest and produces the complete output in memory; written then sends it to a file or to
 * standard output. Since no part of the listing goes out before the whole has succeeded, a folder
 * that cannot be listed leaves only a message and status 1.
 */
#include "cli/list_command.h"

#include "cli/formatted_output.h"
#include "cli/standard_output.h"
#include "cli/start_path.h"
#include "cli/tree_output.h"
#include "core/file_text.h"
#include "core/file_type_patterns.h"
#include "core/listing_text.h"
#include "core/path_functions.h"
#include "platform/export_bytes.h"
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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace sorvanta {

namespace {

// A file stands for its folder, as the window opens on a file's folder.
std::string listedFolder(const QByteArray& path)
{
    std::error_code error;
    // If the status cannot be told, the path is kept as it is, so the later check reports on the
    // path itself and not on its parent.
    const auto status = std::filesystem::status(fsPath(path), error);
    if (error || std::filesystem::is_directory(status))
        return path.toStdString();
    return folderOfFile(path);
}

// A listing in a chosen format or encoding.
Outcome<std::string> formattedBytes(const ListArguments& list, const ListingRequest& request,
                                    const Listing& listing, const Platform& platform)
{
    const TextCodec& codec = platform.codec;
    const std::u16string text = listingTextIn(request, listing, list.format, platform.facts);
    const ExportEncoding encoding = list.encoding.value_or(ExportEncoding::Automatic);
    // Each output has its own line ends: lineEnd for the file, entryEnd for standard output. Both
    // calls give either the bytes or the character that has no place in the encoding.
    auto bytes = list.outputFile ? exportBytes(text, {encoding, list.lineEnd}, codec)
                                 : formattedStandardOutput(text, list.entryEnd, list.encoding, codec);
    if (const auto* failure = std::get_if<UnencodableText>(&bytes))
        return Outcome<std::string>::failed(unencodableMessage(*failure, encoding));
    return Outcome<std::string>::of(std::get<std::string>(std::move(bytes)));
}

} // namespace

// nativeFolder holds the path as bytes, the form the folder is checked by, and folder the same
// path as text. An absolute path that cannot be formed becomes empty here, so listingBytes tests
// for that first.
ListingRequest listRequest(const ListArguments& list, const Platform& platform)
{
    const char16_t sep = platform.locations.separator();
    ListingRequest request;
    // listingBytes says why a folder has no path.
    request.nativeFolder = listedFolder(absolutePath(list.folder).value.value_or(QByteArray()));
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

Outcome<std::string> listingBytes(const ListArguments& list, const Platform& platform)
{
    const std::string cannotRead = "sorvanta: cannot read folder " + list.folder.toStdString();
    if (const Outcome<QByteArray> absolute = absolutePath(list.folder); !absolute)
        return Outcome<std::string>::failed(cannotRead + ": " + absolute.reason);
    const ListingRequest request = listRequest(list, platform);
    if (const auto reason = unreadableFolderReason(QByteArray::fromStdString(request.nativeFolder)))
        return Outcome<std::string>::failed(cannotRead + ": " + *reason);
    // A tree has its own way of producing bytes and returns here. Its warnings go to standard
    // error while the listing still counts as done.
    if (list.tree.chosen()) {
        Outcome<TreeBytes> tree = treeListingBytes(list, request, platform);
        if (!tree)
            return Outcome<std::string>::failed(tree.reason);
        for (const std::string& warning : tree.value->warnings)
            std::cerr << warning << '\n';
        return Outcome<std::string>::of(std::move(tree.value->bytes));
    }
    const Listing listing = runListing(request, platform.reader);
    if (!listing.folderRead) {
        // Nothing is printed or written: part of a folder is not its listing.
        return Outcome<std::string>::failed(
            listing.readError ? cannotRead + ": " + listing.readError.message() : cannotRead);
    }
    // The plain path holds only without a named encoding and with CR LF. parseFormatOptions
    // refuses --line-end without --output, so for standard output lineEnd is still CR LF here and
    // entryEnd alone decides.
    if (list.format.isPlain() && !list.encoding && list.lineEnd == LineEnd::CrLf) {
        if (!list.outputFile)
            return Outcome<std::string>::of(
                standardOutputBytes(request, listing, list.entryEnd, platform.codec));
        // The export's final line end.
        return Outcome<std::string>::of(encodeFileText(platform.codec, listing.text() + u"\r\n"));
    }
    return formattedBytes(list, request, listing, platform);
}

namespace {

// The listing printed or written; the exit status.
int written(const ListArguments& list, const Outcome<std::string>& listed)
{
    // Returns before the file is touched, so a failed listing leaves an existing output file as it
    // was.
    if (!listed) {
        std::cerr << listed.reason << '\n';
        return 1;
    }
    const std::string& bytes = *listed.value;
    // With the name - the bytes made for a file go to standard output instead.
    if (list.outputFile && *list.outputFile != "-") {
        if (const std::error_code error = writeFileOrWhy(list.outputFile->toStdString(), bytes)) {
            std::cerr << "sorvanta: cannot write " << list.outputFile->toStdString() << ": "
                      << error.message() << '\n';
            return 1;
        }
        return 0;
    }
    return writeToStandardOutput(bytes);
}

} // namespace

void runListCommand(const ListArguments& list)
{
#ifdef _WIN32
    const WindowsPlatform platform;
#else
    const PosixPlatform platform;
#endif
    const Outcome<std::string> listed = listingBytes(list, platform.seams());
    const int status = written(list, listed);
    // What exit would flush, flushed; the rest is the system's to free.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _Exit runs no destructors and no atexit functions, so the streams had to be flushed by hand
    // above; the platform object is still alive here and is never destroyed.
    std::_Exit(status);
}

} // namespace sorvanta
