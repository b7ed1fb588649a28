// Where a drawing leaves ink in the device's own pixels. At a fractional
// scale (150 %) glyphs are rasterised at the device's size, whose ink does
// not scale exactly from the logical metrics: a caption placed by those can
// lose its top or bottom row of pixels to its control's edge.
#pragma once

#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

namespace sorvanta {

// The first and last device row with ink, in the painter's device.
struct InkRows {
    int first = 0;
    int last = 0;
};

// The rows `draw` inks when it paints through `painter`'s transform, drawn on
// a scratch image instead; `bounds` (logical) holds all it can draw. Nothing
// when it leaves no ink.
std::optional<InkRows> deviceInkRows(const QPainter& painter, const QRectF& bounds,
                                     const std::function<void(QPainter&)>& draw);

} // namespace sorvanta
