/*
 * Asks Qt for its screens afresh at each call and keeps no state; without a screen the result is
 * empty, which the caller must handle.
 */
#include "ui/qt_screens.h"

#include "ui/layout_units.h"

#include <QGuiApplication>
#include <QScreen>

namespace sorvanta {

std::vector<UnitRect> QtScreens::availableAreas() const
{
    std::vector<UnitRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<QScreen*> screens = QGuiApplication::screens();
    // Start-up centres the window on the first area, so the primary goes to the front, removed
    // first so that it is not listed twice.
    if (primary) {
        screens.removeAll(const_cast<QScreen*>(primary));
        screens.prepend(const_cast<QScreen*>(primary));
    }
    for (const QScreen* screen : screens) {
        const QRect g = screen->availableGeometry();
        areas.push_back({unitsFromPixels(g.x()), unitsFromPixels(g.y()), unitsFromPixels(g.width()),
                         unitsFromPixels(g.height())});
    }
    return areas;
}

} // namespace sorvanta
