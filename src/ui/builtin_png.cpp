/*
 * Decodes a PNG resource into a pixmap; a failed read gives a null pixmap.
 */
#include "ui/builtin_png.h"

#include <QImageReader>

namespace sorvanta {

QPixmap builtInPng(const QString& resourcePath)
{
    QImageReader reader(resourcePath, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace sorvanta
