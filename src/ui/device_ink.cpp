#include "ui/device_ink.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

namespace sorvanta {

namespace {
// Faint smoothing a reader does not see as part of a glyph.
constexpr int kInkAlpha = 48;
} // namespace

std::optional<InkRows> deviceInkRows(const QPainter& painter, const QRectF& bounds,
                                     const std::function<void(QPainter&)>& draw)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRect area = toDevice.mapRect(bounds).toAlignedRect();
    if (area.isEmpty())
        return std::nullopt;
    QImage scratch(area.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        // Moved by whole device pixels only, so that the glyphs fall on the
        // same fractions of a pixel as on the real device.
        QPainter p(&scratch);
        p.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        p.setFont(painter.font());
        p.setRenderHints(painter.renderHints());
        p.setPen(Qt::black);
        draw(p);
    }
    std::optional<InkRows> rows;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(line[x]) >= kInkAlpha) {
                if (!rows)
                    rows = InkRows{area.y() + y, area.y() + y};
                rows->last = area.y() + y;
                break;
            }
        }
    }
    return rows;
}

} // namespace sorvanta
