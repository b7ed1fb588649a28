#include "ui/application.h"

#include "ui/ui_font.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace sorvanta {

void setUpApplication()
{
    // No organisation: the per-user settings then live in ~/.config/sorvanta.
    QApplication::setApplicationName(QStringLiteral("sorvanta"));
    // One font for every window: the text pane and the dialogs show Japanese
    // as the controls do, and only one font is loaded at start.
    QApplication::setFont(uiFont());
    // The desktop entry's name ties the window to its entry on Wayland (the
    // app id); X11 matches the entry's StartupWMClass to the window's class,
    // the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sorvanta.Sorvanta"));
    // The scalable icon for every size a desktop asks for; the 32 px image
    // where no SVG icon engine is installed.
    QIcon icon(QStringLiteral(":/sorvanta/sorvanta.svg"));
    icon.addFile(QStringLiteral(":/sorvanta/sorvanta-32.png"), QSize(32, 32));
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
