#include "ui/ui_font.h"

namespace sorvanta {

QFont uiFont()
{
    // A Japanese UI font at the size that fits the controls' 12-pixel rows:
    // 11 pixels at the 96 dots an inch the layout units assume. Given in
    // points, as the text pane's editor takes its sizes only in points.
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace sorvanta
