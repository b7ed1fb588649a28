// Where the style draws a check box's or an option button's parts: its
// indicator, its contents and the caption's own ink width, as the tests of
// whole captions look at them.
#pragma once

#include <QAbstractButton>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

namespace sorvanta::test {

struct DrawnButton {
    QRect indicator, contents, caption;
};

inline DrawnButton drawnButton(QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect indicator = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, b);
    const QRect contents =
        b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
    const int advance = b->fontMetrics().horizontalAdvance(b->text());
    return {indicator, contents, QRect(contents.left(), contents.top(), advance, contents.height())};
}

} // namespace sorvanta::test
