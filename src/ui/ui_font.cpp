#include "ui/ui_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace sorvanta {

namespace {

QString japaneseUiFamily()
{
#ifdef Q_OS_WIN
    // The system's own Japanese UI fonts, newest first; MS UI Gothic comes
    // with every Japanese Windows. Where none is installed (Wine), a name
    // Windows does not know is mapped to some default font, often a serif
    // one: Noto Sans CJK JP, where present, keeps Latin and Japanese sans.
    const QStringList preferred = {QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
                                   QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP")};
    for (const QString& family : preferred) {
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    return QStringLiteral("MS UI Gothic");
#else
    return QStringLiteral("Noto Sans CJK JP");
#endif
}

} // namespace

QFont uiFont()
{
    // A Japanese UI font at the size whose captions fit the room the control
    // table gives them (four characters in the 45 pixels beside an indicator,
    // a frame's caption in the 11 rows above its first control): 10 pixels at
    // the 96 dots an inch the layout units assume. Given in points, as the
    // text pane's editor takes its sizes only in points.
    QFont font(japaneseUiFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    return font;
}

} // namespace sorvanta
