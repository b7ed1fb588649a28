/*
 * QSaveFile collects the bytes in a temporary file that only commit puts in the target's place, so
 * the early returns leave the target untouched.
 */
#include "platform/qt/atomic_file.h"

#include <QSaveFile>

namespace sorvanta {

bool writeFileAtomically(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace sorvanta
