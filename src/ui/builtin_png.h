// A PNG kept in the program's (or Qt's) resources, as a picture.
#pragma once

#include <QPixmap>
#include <QString>

namespace sorvanta {

// Decoded by Qt's own PNG reader: an image read without a known format asks
// every image-format plugin first, which loads them all (SVG, GIF, ICO, JPEG
// and their libraries) on the start's path.
QPixmap builtInPng(const QString& resourcePath);

} // namespace sorvanta
