// The window's outer placement in layout units, frame included, as the
// settings file holds it, and the restored outer size kept until the window
// manager has framed the window.
#pragma once

#include "core/placement_rule.h"

#include <QObject>

#include <optional>

class QWidget;

namespace sorvanta {

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit WindowPlacement(QWidget& window);

    float left() const;
    float top() const;
    float width() const;
    float height() const;
    void setLeft(float units);
    void setTop(float units);
    void setWidth(float units);
    void setHeight(float units);
    UnitRect outer() const;
    // Applies the values given, in the order the settings file holds them.
    void apply(const SavedPlacement& placement);
    // Centres the window on the screen now, and again by its outer size once
    // the window manager has framed it.
    void centreOn(const UnitRect& screen);
    float clientWidth() const;
    float clientHeight() const;

    // Called when the window is shown: a restored outer size is applied
    // again once the frame is known.
    void windowShown();

private:
    void applyOuterSizeOnceFramed();
    void keepMinimumOuterSize();

    QWidget& window_;
    // An outer size restored before the window manager framed the window,
    // in pixels (-1: none): the frame is added only once it is known.
    int wantedOuterWidth_ = -1, wantedOuterHeight_ = -1;
    int framePolls_ = 0;
    std::optional<UnitRect> centreOn_;
    // One of left and top restored before the window is shown waits until
    // the window system has placed the window, so that the other stays
    // where it puts it; in pixels.
    std::optional<int> pendingLeft_, pendingTop_;
    void applyPendingPosition();
};

} // namespace sorvanta
