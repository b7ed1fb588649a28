// The bytes by which the folder reader opens a path, and back. On POSIX a
// path is its bytes, shown in the locale's encoding, so a name that is not
// valid in it still opens. On Windows they are the UTF-8 of the UTF-16 path,
// which the reader widens again: no name is lost to the ANSI code page.
#pragma once

#include <QByteArray>
#include <QString>

namespace sorvanta {

QByteArray nativePathBytes(const QString& path);
QString pathFromNativeBytes(const QByteArray& native);

} // namespace sorvanta
