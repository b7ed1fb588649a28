/*
 * Both directions branch on the same platform test, so changing one side's encoding needs the
 * matching change in the other.
 */
#include "platform/qt/native_path.h"

#include <QFile>

namespace sorvanta {

QByteArray nativePathBytes(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QString pathFromNativeBytes(const QByteArray& native)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(native);
#else
    return QFile::decodeName(native);
#endif
}

} // namespace sorvanta
