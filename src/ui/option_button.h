// An option button that, selected from code while not selected, counts as a
// click, as the option handlers expect (QRadioButton::setChecked emits none).
#pragma once

#include <QRadioButton>

namespace sorvanta {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

    bool isSelected() const { return isChecked(); }
    void select()
    {
        if (isChecked())
            return;
        setChecked(true);
        emit clicked(true);
    }
};

} // namespace sorvanta
