// Captioned controls drawn whole inside the rectangles of the control table,
// which overlap: a frame's caption above the first row of its controls, a
// button's caption one character a row where the button is tall and narrow,
// and check and option buttons that take only the clicks on what they draw.
#pragma once

#include <QGroupBox>
#include <QPushButton>

class QAbstractButton;

namespace sorvanta {

// A frame whose caption's ink sits in its top rows (the controls inside begin
// 11 pixels down), drawn opaque over the text pane it overlaps, with its
// border kept inside the window's client area.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A command button; one too narrow for its caption but tall enough for
// several rows shows one character a row, the rows as close as the glyphs
// allow. The caption itself stays whole, as a screen reader reads it.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter presses the focused button as Space does, on its release: a
    // dialog the click opens must not get the key still held, whose repeats
    // would press that dialog's default button.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// Limits a check or option button's clicks and drawing to its indicator and
// caption, so that a neighbour's empty rectangle lying over them does not
// swallow their clicks.
void takeOnlyClicksOnWhatIsDrawn(QAbstractButton* button);

} // namespace sorvanta
