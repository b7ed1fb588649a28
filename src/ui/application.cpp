#include "ui/application.h"

#include "ui/ui_font.h"

#include <QApplication>
#include <QIcon>

namespace sorvanta {

void setUpApplication()
{
    // No organisation: the per-user settings then live in ~/.config/sorvanta.
    QApplication::setApplicationName(QStringLiteral("sorvanta"));
    // One font for every window: the text pane and the dialogs show Japanese
    // as the controls do, and only one font is loaded at start.
    QApplication::setFont(uiFont());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sorvanta/sorvanta-32.png")));
}

} // namespace sorvanta
