#include "ui/application.h"

#include "ui/builtin_png.h"
#include "ui/ui_font.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace sorvanta {

void nameApplication()
{
    // No organisation: the per-user settings then live in ~/.config/sorvanta.
    QCoreApplication::setApplicationName(QStringLiteral("sorvanta"));
}

void setUpApplication()
{
    nameApplication();
    // One font for every window: the text pane and the dialogs show Japanese
    // as the controls do, and only one font is loaded at start.
    QApplication::setFont(uiFont());
    // The desktop entry's name ties the window to its entry on Wayland (the
    // app id); X11 matches the entry's StartupWMClass to the window's class,
    // the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sorvanta.Sorvanta"));
    // The program's picture as drawn for each size X11 takes for a window.
    // From the SVG, Qt loaded its SVG engine and drew these four sizes at
    // every start before the window showed: about 10 ms, a tenth of a start.
    QIcon icon;
    for (const int side : {16, 32, 64, 128})
        icon.addPixmap(builtInPng(QStringLiteral(":/sorvanta/sorvanta-%1.png").arg(side)));
    QApplication::setWindowIcon(icon);
    // The window speaks Japanese whatever the user's locale, and so do Qt's
    // own dialogs and menus: their buttons, the folder browser, the edit menus.
    auto* qtJapanese = new QTranslator(QCoreApplication::instance());
    if (qtJapanese->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtJapanese);
    else
        delete qtJapanese;
}

} // namespace sorvanta
