#include "ui/window_placement.h"

#include "ui/layout_units.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace sorvanta {

WindowPlacement::WindowPlacement(QWidget& window) : QObject(&window), window_(window)
{
    keepMinimumOuterSize();
}

// One minimum for the user's resizing and the restore: the outer size the
// restore bounds a saved size to. Qt's minimum is the client's, so it shrinks
// by the frame once the window manager has framed the window.
void WindowPlacement::keepMinimumOuterSize()
{
    const QSize frame = window_.frameGeometry().size() - window_.size();
    window_.setMinimumSize(std::max(0, pixelsFromUnits(kMinimumRestoredWidth) - frame.width()),
                           std::max(0, pixelsFromUnits(kMinimumRestoredHeight) - frame.height()));
}

float WindowPlacement::left() const
{
    return unitsFromPixels(pendingLeft_.value_or(window_.frameGeometry().x()));
}
float WindowPlacement::top() const
{
    return unitsFromPixels(pendingTop_.value_or(window_.frameGeometry().y()));
}
float WindowPlacement::width() const
{
    return unitsFromPixels(window_.frameGeometry().width());
}
float WindowPlacement::height() const
{
    return unitsFromPixels(window_.frameGeometry().height());
}
UnitRect WindowPlacement::outer() const
{
    return {left(), top(), width(), height()};
}

void WindowPlacement::apply(const SavedPlacement& placement)
{
    if (placement.top)
        setTop(*placement.top);
    if (placement.left)
        setLeft(*placement.left);
    if (placement.height)
        setHeight(*placement.height);
    if (placement.width)
        setWidth(*placement.width);
}

void WindowPlacement::centreOn(const UnitRect& screen)
{
    const UnitRect centred = centredOn(screen, width(), height());
    setLeft(centred.left);
    setTop(centred.top);
    if (!window_.isVisible())
        centreOn_ = screen;
}

float WindowPlacement::clientWidth() const
{
    return unitsFromPixels(window_.width());
}
float WindowPlacement::clientHeight() const
{
    return unitsFromPixels(window_.height());
}

void WindowPlacement::setLeft(float units)
{
    pendingLeft_ = pixelsFromUnits(units);
    if (window_.isVisible() || pendingTop_)
        applyPendingPosition();
}
void WindowPlacement::setTop(float units)
{
    pendingTop_ = pixelsFromUnits(units);
    if (window_.isVisible() || pendingLeft_)
        applyPendingPosition();
}

void WindowPlacement::applyPendingPosition()
{
    if (!pendingLeft_ && !pendingTop_)
        return;
    const QPoint at = window_.frameGeometry().topLeft();
    window_.move(pendingLeft_.value_or(at.x()), pendingTop_.value_or(at.y()));
    pendingLeft_.reset();
    pendingTop_.reset();
}

void WindowPlacement::setWidth(float units)
{
    const int outer = pixelsFromUnits(units);
    const int frame = window_.frameGeometry().width() - window_.width();
    if (!window_.isVisible() && frame == 0)
        wantedOuterWidth_ = outer;
    window_.resize(std::max(0, outer - frame), window_.height());
}

void WindowPlacement::setHeight(float units)
{
    const int outer = pixelsFromUnits(units);
    const int frame = window_.frameGeometry().height() - window_.height();
    if (!window_.isVisible() && frame == 0)
        wantedOuterHeight_ = outer;
    window_.resize(window_.width(), std::max(0, outer - frame));
}

void WindowPlacement::windowShown()
{
    // Always: the minimum size waits for the frame too.
    QTimer::singleShot(0, this, &WindowPlacement::applyOuterSizeOnceFramed);
}

// The window manager adds its frame some moments after the window is shown;
// until then the restored outer size stands as the client size, and each run
// would grow the window by its frame. Without a window manager no frame ever
// comes, and after half a second nothing is left to do.
void WindowPlacement::applyOuterSizeOnceFramed()
{
    const QSize frame = window_.frameGeometry().size() - window_.size();
    keepMinimumOuterSize();
    if (frame.width() == 0 && frame.height() == 0) {
        if (++framePolls_ < 25)
            QTimer::singleShot(20, this, &WindowPlacement::applyOuterSizeOnceFramed);
        else
            applyPendingPosition(); // no window manager: placed where it is
        return;
    }
    if (wantedOuterWidth_ >= 0 || wantedOuterHeight_ >= 0)
        window_.resize(
            wantedOuterWidth_ >= 0 ? std::max(0, wantedOuterWidth_ - frame.width()) : window_.width(),
            wantedOuterHeight_ >= 0 ? std::max(0, wantedOuterHeight_ - frame.height()) : window_.height());
    wantedOuterWidth_ = wantedOuterHeight_ = -1;
    applyPendingPosition();
    if (centreOn_) {
        const UnitRect centred = centredOn(*centreOn_, width(), height());
        window_.move(pixelsFromUnits(centred.left), pixelsFromUnits(centred.top));
        centreOn_.reset();
    }
}

} // namespace sorvanta
