#include "ui/control_style.h"

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>

namespace sorvanta {

namespace {
constexpr int kIndicatorSize = 12; // the option rows of the table are 180 units high
constexpr int kLabelSpacing = 3;
} // namespace

// A fresh copy of the application's style: the proxy owns its base.
ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return std::min(base, kIndicatorSize);
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return std::min(base, kLabelSpacing);
    default:
        return base;
    }
}

} // namespace sorvanta
