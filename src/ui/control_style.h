// The style of the captioned controls: the platform's own look, with the
// check and option indicators no taller than the 12-pixel rows the control
// table gives them and a narrow gap before their captions, so that every
// caption has the room its width promises, and indicators outlined in a
// colour that shows on any palette.
#pragma once

#include <QProxyStyle>

namespace sorvanta {

class ControlStyle : public QProxyStyle {
    Q_OBJECT
public:
    ControlStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // The indicators outlined in a blend of the palette's text and base
    // colours, so that an unticked box shows on a dark palette as on a light
    // one.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A caption centred by its line's height may leave its row by a device
    // pixel at 150 %, where the glyphs' ink does not scale with the logical
    // metrics: such a caption is moved back inside by whole device rows.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role = QPalette::NoRole) const override;
};

} // namespace sorvanta
