// The style of the captioned controls: the platform's own look, with the
// check and option indicators no taller than the 12-pixel rows the control
// table gives them and a narrow gap before their captions, so that every
// caption has the room its width promises.
#pragma once

#include <QProxyStyle>

namespace sorvanta {

class ControlStyle : public QProxyStyle {
    Q_OBJECT
public:
    ControlStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace sorvanta
