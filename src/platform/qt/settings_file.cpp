#include "platform/qt/settings_file.h"

#include "core/settings_codec.h"
#include "platform/qt/qt_text.h"

#include <QFile>

namespace sorvanta {

std::optional<std::string> readFileStart(const QString& path, std::size_t limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(static_cast<qint64>(limit));
    if (bytes.isNull() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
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
    return QFile::encodeName(qstr(decodeSettingsFolder(platform, bytes, byteOrderMark)));
}
#endif

} // namespace sorvanta
