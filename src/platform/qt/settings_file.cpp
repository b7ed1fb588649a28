/*
 * Reads the start of a file and turns a folder's path into settings bytes and back. On Unix both
 * directions pass the native bytes through untouched and ignore the codec; elsewhere both go
 * through UTF-16 and the codec. The two functions of a branch must change together, or a saved
 * folder will not be found again.
 */
#include "platform/qt/settings_file.h"

#include "core/settings_codec.h"
#include "platform/file_store.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"

#include <QFile>

namespace sorvanta {

std::optional<std::string> readFileStart(const QString& path, std::size_t limit)
{
    return readRegularFile(nativePathBytes(path).toStdString(), limit);
}

#ifdef Q_OS_UNIX
std::string settingsFileBytes(const TextCodec&, const QString&, const QByteArray& nativePath,
                              const Placement& placement)
{
    return encodeSettings(nativePath.toStdString(), placement);
}

QByteArray nativeFolderFromLine(const TextCodec&, const std::string& bytes, bool)
{
    return QByteArray::fromStdString(bytes);
}
#else
std::string settingsFileBytes(const TextCodec& codec, const QString& path, const QByteArray&,
                              const Placement& placement)
{
    return encodeSettingsText(codec, view(path), placement);
}

QByteArray nativeFolderFromLine(const TextCodec& codec, const std::string& bytes, bool byteOrderMark)
{
    return nativePathBytes(qstr(decodeSettingsFolder(codec, bytes, byteOrderMark)));
}
#endif

} // namespace sorvanta
