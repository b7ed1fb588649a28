#include "ui/control_style.h"

#include "ui/device_ink.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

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

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
        return;
    // Fusion outlines them in a darker shade of the window colour, which a
    // dark palette makes all but invisible on its dark base.
    const QColor text = option->palette.color(QPalette::Text);
    const QColor base = option->palette.color(QPalette::Base);
    const QColor outline((text.red() * 3 + base.red() * 2) / 5, (text.green() * 3 + base.green() * 2) / 5,
                         (text.blue() * 3 + base.blue() * 2) / 5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
    painter->setPen(QPen(outline, element == PE_IndicatorRadioButton ? 1.25 : 1.0));
    painter->setBrush(Qt::NoBrush);
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton)
        painter->drawEllipse(box);
    else
        painter->drawRect(box);
    painter->restore();
}

void ControlStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                bool enabled, const QString& text, QPalette::ColorRole role) const
{
    const auto draw = [&](QPainter& p, int withFlags) {
        QProxyStyle::drawItemText(&p, rect, withFlags, palette, enabled, text, role);
    };
    if (text.isEmpty() || !(flags & Qt::AlignVCenter)) {
        draw(*painter, flags);
        return;
    }
    // Where the whole caption's ink falls, unclipped, in the device's rows;
    // it keeps a clear row at the top and the bottom of its room if it can.
    const QTransform toDevice = painter->deviceTransform();
    const QRectF room = QRectF(rect).adjusted(0, -rect.height(), 0, rect.height());
    const auto ink = deviceInkRows(*painter, room, [&](QPainter& p) { draw(p, flags | Qt::TextDontClip); });
    const QRectF deviceRect = toDevice.mapRect(QRectF(rect));
    const int firstRow = static_cast<int>(std::ceil(deviceRect.top())) + 1;
    const int lastRow = static_cast<int>(std::floor(deviceRect.bottom())) - 2;
    int down = 0;
    if (ink && ink->last - ink->first <= lastRow - firstRow) {
        if (ink->first < firstRow)
            down = firstRow - ink->first;
        else if (ink->last > lastRow)
            down = lastRow - ink->last;
    }
    if (down == 0) {
        draw(*painter, flags);
        return;
    }
    painter->save();
    painter->translate(0, down / toDevice.m22());
    draw(*painter, flags | Qt::TextDontClip);
    painter->restore();
}

} // namespace sorvanta
