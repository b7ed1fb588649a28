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
std::string settingsFileBytes(const Platform&, const QString&, const QByteArray& nativePath,
                              const Placement& placement)
{
    return encodeSettings(nativePath.toStdString(), placement);
}

QByteArray nativeFolderFromLine(const Platform&, const std::string& bytes, bool)
{
    return QByteArray::fromStdString(bytes);
}
#else
std::string settingsFileBytes(const Platform& platform, const QString& path, const QByteArray&,
                              const Placement& placement)
{
    return encodeSettingsText(platform, view(path), placement);
}

QByteArray nativeFolderFromLine(const Platform& platform, const std::string& bytes, bool byteOrderMark)
{
    return nativePathBytes(qstr(decodeSettingsFolder(platform, bytes, byteOrderMark)));
}
#endif

} // namespace sorvanta
