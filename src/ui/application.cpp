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
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sorvanta/sorvanta-32.png")));
    // The window speaks Japanese whatever the user's locale, and so do Qt's
    // own dialogs and menus: their buttons, the folder browser, the edit menus.
    auto* qtJapanese = new QTranslator(QCoreApplication::instance());
    if (qtJapanese->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtJapanese);
    else
        delete qtJapanese;
}

} // namespace sorvanta
