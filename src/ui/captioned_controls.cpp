#include "ui/captioned_controls.h"

#include "ui/device_ink.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace sorvanta {

namespace {

// Rows of ink from the top of a Japanese glyph to the baseline. The tight
// bounding rectangle reaches one row above the glyphs' real ink.
int inkAboveBaseline(const QFontMetrics& metrics, const QString& text)
{
    return std::max(1, -metrics.tightBoundingRect(text).top() - 1);
}

} // namespace

Frame::Frame(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    // Over the text pane where the table's rectangles overlap it: the pane's
    // text must not show through the frame's captions.
    setAutoFillBackground(true);
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QString caption = title();
    constexpr int captionLeft = 6;
    const int advance = metrics.horizontalAdvance(caption);
    // One clear row above the caption's ink, so that it does not touch the
    // folder list, and the border through the ink's middle, as Windows draws
    // a frame with a caption.
    const int ink = inkAboveBaseline(metrics, caption);
    double baseline = ink + 1;
    double borderY = baseline - ink / 2;
    // At 150 % the glyphs' device ink reaches higher than the logical
    // metrics say: the caption goes down by the device rows it lacks, and
    // the border through the middle of the ink as drawn.
    const QTransform toDevice = painter.deviceTransform();
    const double top = toDevice.map(QPointF(0, 0)).y();
    const auto drawCaption = [&](QPainter& p) { p.drawText(QPointF(captionLeft, baseline), caption); };
    const auto drawn =
        deviceInkRows(painter, QRectF(captionLeft - 2, -height(), advance + 4, 3 * height()), drawCaption);
    const int firstClearRow = static_cast<int>(std::ceil(top)) + 1;
    if (drawn && drawn->first < firstClearRow) {
        const int down = firstClearRow - drawn->first;
        baseline += down / toDevice.m22();
        borderY = ((drawn->first + drawn->last) / 2.0 + down - top) / toDevice.m22();
    }
    // The bottom frame reaches 15 units below the client area as the table
    // places it; its border is drawn where it can be seen.
    int bottom = height();
    if (parentWidget())
        bottom = std::min(bottom, parentWidget()->height() - y());
    // Drawn here, not by the style: a style's group box frame begins below
    // the caption's whole line, through the frame's first row of controls.
    const int border = static_cast<int>(std::lround(borderY));
    qDrawShadeRect(&painter, QRect(0, border, width(), std::max(0, bottom - border)), palette(), true);

    painter.fillRect(QRectF(captionLeft - 2, 0, advance + 4, baseline + 2).toAlignedRect(),
                     palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
    drawCaption(painter);
}

void CaptionButton::paintEvent(QPaintEvent* event)
{
    const QFontMetrics metrics = fontMetrics();
    const QString caption = text();
    const int ink = inkAboveBaseline(metrics, caption) + 1;
    const int pitch = std::min(metrics.height(), ink + 2);
    const qsizetype rows = caption.size();
    const int needed = static_cast<int>(rows - 1) * pitch + ink;
    // Only a button of two rows or more can wrap at all; a caption that fits
    // on one line is drawn by the style as usual.
    if (rows < 2 || height() < 2 * pitch || metrics.horizontalAdvance(caption) <= width() - 6 ||
        needed > height() - 2) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::ButtonText));
    const int top = (height() - needed) / 2;
    for (qsizetype i = 0; i < rows; ++i) {
        const QString character = caption.mid(i, 1);
        const int x = (width() - metrics.horizontalAdvance(character)) / 2;
        painter.drawText(x, top + static_cast<int>(i) * pitch + ink - 1, character);
    }
}

namespace {

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

void CaptionButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        if (!event->isAutoRepeat())
            setDown(true);
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CaptionButton::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        event->accept();
        if (!event->isAutoRepeat() && isDown()) {
            setDown(false);
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

namespace {

class DrawnPartMask : public QObject {
public:
    using QObject::QObject;

    static void apply(QAbstractButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect drawn = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
        button->setMask(QRegion(drawn));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            apply(static_cast<QAbstractButton*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void takeOnlyClicksOnWhatIsDrawn(QAbstractButton* button)
{
    button->installEventFilter(new DrawnPartMask(button));
    DrawnPartMask::apply(button);
}

} // namespace sorvanta
