// Form1's display option handlers: each changes at most a few settings and
// rebuilds the listing.
#include "window/form1.h"

#include "listing/cut_reply.h"
#include "listing/file_type_patterns.h"
#include "window/qt_text.h"

#include <QLocale>

namespace sorvanta {

void Form1::Option3_Click()
{
    listing_.fileOptionsOff();
    displayCheck();
}

void Form1::option4_Click()
{
    listing_.fileOptionsOn();
    displayCheck();
}

void Form1::Option1_Click()
{
    displayCheck();
}
void Form1::Option2_Click()
{
    displayCheck();
}
void Form1::Check1_Click()
{
    displayCheck();
}
void Form1::Check3_Click()
{
    displayCheck();
}

void Form1::fileType_Click(OptionButton* option)
{
    for (const FileTypeGroup& group : kFileTypeGroups) {
        if (option->objectName() ==
            QLatin1String(group.option.data(), static_cast<qsizetype>(group.option.size())))
            File1->setPattern(qstr(group.patterns));
    }
    displayCheck();
}

// The cut-count prompt: each step runs whether or not the one before it took.
void Form1::Command2_Click()
{
    const auto reply = dialogs_.inputBox(this, QStringLiteral("何文字カットしますか"),
                                         QStringLiteral("字数カット"), QStringLiteral("0"));
    const QString decimal = QLocale().decimalPoint();
    const auto count =
        parseCutReply(view(reply.value_or(QString())), decimal.isEmpty() ? u'.' : decimal[0].unicode());
    if (count)
        listing_.cutCount = *count;
    displayCheck();
    Check3->setEnabled(listing_.cutCount == 0);
}

// The reset: the cut and the extension choice; numbering, the full-path and
// copy ticks, the mode and the filter stay.
void Form1::Command4_Click()
{
    listing_.cutCount = 0;
    Check3->setEnabled(true);
    Option1->select();
    displayCheck();
}

} // namespace sorvanta
