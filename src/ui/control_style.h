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
};

} // namespace sorvanta
