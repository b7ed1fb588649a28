// Paths given on the command line: made absolute and checked before the
// window or the listing uses them, so that a path that cannot be used is
// named with its reason on standard error.
#pragma once

#include "core/outcome.h"
#include "core/start_folder.h"

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>

namespace sorvanta {

// A native path (raw bytes; UTF-8 on Windows) for the standard library.
std::filesystem::path fsPath(const QByteArray& native);

// The folder of the file at the absolute native `path`.
std::string folderOfFile(const QByteArray& path);

// `path` (raw bytes, absolute or relative to the current folder) made
// absolute, with "." and ".." and doubled separators resolved by name.
// A current folder longer than PATH_MAX is named in full (so that opening
// it fails with "File name too long"), never taken for the root; nothing,
// with the reason, when it has no path at all.
Outcome<QByteArray> absolutePath(const QByteArray& path);

// Why the folder `nativeFolder` cannot be listed ("No such file or
// directory", "Permission denied"), or nothing when it can.
std::optional<std::string> unreadableFolderReason(const QByteArray& nativeFolder);

// The folder the window opens for a FOLDER or FILE argument; nothing, with
// one line naming the path and the reason, when the path does not exist or
// its folder cannot be read.
Outcome<StartFolder> resolveStartPath(const QByteArray& argument);

} // namespace sorvanta
