#include "ui/ui_font.h"

namespace sorvanta {

QFont uiFont()
{
    // A Japanese UI font at the size whose captions fit the room the control
    // table gives them (four characters in the 45 pixels beside an indicator,
    // a frame's caption in the 11 rows above its first control): 10 pixels at
    // the 96 dots an inch the layout units assume. Given in points, as the
    // text pane's editor takes its sizes only in points.
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    return font;
}

} // namespace sorvanta
