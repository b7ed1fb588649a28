#include "window/ui_font.h"

namespace sorvanta {

QFont uiFont()
{
    // A Japanese UI font at the size that fits the controls' 12-pixel rows.
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace sorvanta
