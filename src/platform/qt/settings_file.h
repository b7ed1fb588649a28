// Reading 設定.ini on disk and the bytes of its folder line in the platform's
// 8-bit text; the file itself is written by writeFileSafely.
#pragma once

#include "core/settings_codec.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace sorvanta {

// At most `limit` bytes from the start of the file; nothing when it cannot be
// read or is not a regular file (a FIFO in its place never holds the program).
std::optional<std::string> readFileStart(const QString& path, std::size_t limit);

// At most kSettingsReadLimit bytes of the settings file.
inline std::optional<std::string> readSettingsBytes(const QString& path)
{
    return readFileStart(path, kSettingsReadLimit);
}

struct Placement;

// The whole file for the folder list's path and the placement. On POSIX
// line 1 holds the raw bytes of the path, so a name that is not valid UTF-8
// survives; elsewhere the platform's encoding, or UTF-8 with a byte-order mark
// for a path that encoding cannot hold.
std::string settingsFileBytes(const TextCodec& codec, const QString& path, const QByteArray& nativePath,
                              const Placement& placement);
// The folder of line 1 as the folder list opens it; `byteOrderMark` tells
// whether the file began with one.
QByteArray nativeFolderFromLine(const TextCodec& codec, const std::string& bytes, bool byteOrderMark);

} // namespace sorvanta
