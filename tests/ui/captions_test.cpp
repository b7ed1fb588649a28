// What a user sees of the controls of the table, whose rectangles overlap:
// every caption whole in the room its style gives it, and every indicator and
// caption taking its own clicks.
#include "../support/drawn_button.h"
#include "../support/window_fixture.h"

#include "ui/control_table.h"

#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace sorvanta;
using namespace sorvanta::test;

class CaptionsTest : public WindowTest {
protected:
    Form1& shown()
    {
        Form1& f = open();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }

    std::vector<QAbstractButton*> indicatorButtons() const
    {
        std::vector<QAbstractButton*> buttons;
        for (const ControlRow& row : kControlTable) {
            if (row.kind == ControlKind::OptionButton || row.kind == ControlKind::CheckBox)
                buttons.push_back(control<QAbstractButton>(std::string(row.name).c_str()));
        }
        return buttons;
    }

    // Where the style draws a check or option button's indicator and caption.
    using Drawn = DrawnButton;
    static Drawn drawn(QAbstractButton* b) { return drawnButton(b); }

    // The control a click at this point of `w` reaches.
    QWidget* under(QWidget* w, QPoint p) const { return form->childAt(w->mapTo(form.get(), p)); }
};

TEST_F(CaptionsTest, EveryIndicatorAndCaptionTakesItsOwnClicks)
{
    shown();
    for (QAbstractButton* b : indicatorButtons()) {
        SCOPED_TRACE(b->objectName().toStdString());
        const Drawn d = drawn(b);
        EXPECT_EQ(under(b, d.indicator.center()), b);
        for (int x = d.caption.left(); x < d.caption.right(); x += 2)
            ASSERT_EQ(under(b, {x, d.caption.center().y()}), b) << "caption covered at x " << x;
    }
}

TEST_F(CaptionsTest, AClickOnTheFullPathBoxTicksItAndNothingElse)
{
    tree.file("Music/a.mp3");
    shown();
    list("Music");
    const Drawn d = drawn(Check3());
    const QPoint at = Check3()->mapTo(form.get(), d.indicator.center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Check3()->isChecked());
    EXPECT_FALSE(Check1()->isChecked());
    EXPECT_EQ(text(), q(tree.path("Music/a.mp3")));
}

TEST_F(CaptionsTest, EveryCaptionFitsTheRoomItsStyleGivesIt)
{
    shown();
    for (QAbstractButton* b : indicatorButtons()) {
        SCOPED_TRACE(b->objectName().toStdString());
        const QRect contents = drawn(b).contents;
        const QRect ink = b->fontMetrics().boundingRect(b->text());
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), contents.width());
        EXPECT_LE(ink.height() - 2, b->height()) << "glyphs taller than the row";
        EXPECT_LE(drawn(b).indicator.height(), b->height()) << "indicator cut at top and bottom";
        const QRect inParent = QRect(b->mapToParent(drawn(b).caption.topLeft()), drawn(b).caption.size());
        EXPECT_TRUE(b->parentWidget()->rect().contains(inParent)) << "caption runs out of its frame";
    }
    // A frame's caption lies above its first row of controls and before the
    // text pane.
    for (QGroupBox* frame : {Frame1(), Frame2(), Frame3(), Frame4()}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        int firstRow = frame->height();
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            firstRow = std::min(firstRow, child->y());
        const QImage image = frame->grab(QRect(0, 0, frame->width(), firstRow)).toImage();
        const int advance = frame->fontMetrics().horizontalAdvance(frame->title());
        int inkTop = image.height(), inkBottom = -1, inkRight = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 110) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        EXPECT_GE(inkBottom - inkTop + 1, frame->fontMetrics().ascent() * 2 / 3) << "caption cut off below";
        EXPECT_GE(inkRight, advance * 3 / 4) << "caption drawn short";
        for (int x = 6; x < 6 + advance; x += 2)
            ASSERT_EQ(under(frame, {x, 4}), frame) << "caption covered at x " << x;
    }
    // Single-line buttons have room for their captions.
    for (QPushButton* button : {Command1(), Command2(), Command3(), Command5()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 6);
        EXPECT_LE(button->fontMetrics().ascent(), button->height() - 2);
    }
}

// A frame's border runs through the middle of its caption, as Windows draws
// it, above the frame's first row of controls, and the caption keeps a clear
// row from the folder list above it.
TEST_F(CaptionsTest, EachFramesBorderRunsThroughItsCaptionsMiddle)
{
    Form1& f = shown();
    const QColor background = f.palette().window().color();
    for (QGroupBox* frame : {Frame1(), Frame2(), Frame3(), Frame4()}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        int firstRow = frame->height();
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            firstRow = std::min(firstRow, child->y());
        const QImage image = frame->grab().toImage();
        const int advance = frame->fontMetrics().horizontalAdvance(frame->title());
        int inkTop = -1, inkBottom = -1;
        for (int y = 0; y < firstRow; ++y) {
            for (int x = 6; x < 6 + advance; ++x) {
                if (qGray(image.pixel(x, y)) < 110) {
                    inkTop = inkTop < 0 ? y : inkTop;
                    inkBottom = y;
                }
            }
        }
        ASSERT_GE(inkTop, 0) << "no caption";
        EXPECT_GE(inkTop, 1) << "the caption touches what lies above the frame";
        // The border's top line: the first row drawn across the frame right
        // of the caption.
        const int from = 6 + advance + 4, to = frame->width() - 4;
        int borderRow = -1;
        for (int y = 0; y < image.height() && borderRow < 0; ++y) {
            int drawn = 0;
            for (int x = from; x < to; ++x)
                drawn += QColor(image.pixel(x, y)) != background;
            if (drawn > (to - from) * 9 / 10)
                borderRow = y;
        }
        ASSERT_GE(borderRow, 0) << "no border";
        EXPECT_LT(borderRow, firstRow) << "the border crosses the first row";
        EXPECT_NEAR(borderRow, (inkTop + inkBottom) / 2.0, 1.5) << "ink " << inkTop << " to " << inkBottom;
    }
}

// An unticked box and an unselected option show their outline against the
// frame behind them, on a light palette as on a dark one.
TEST_F(CaptionsTest, UntickedIndicatorsShowOnLightAndDarkPalettes)
{
    struct Row {
        const char* name;
        QColor window, base, text;
    } rows[] = {
        {"light", QColor(239, 239, 239), QColor(255, 255, 255), QColor(0, 0, 0)},
        {"dark", QColor(53, 53, 53), QColor(30, 30, 30), QColor(230, 230, 230)},
    };
    Form1& f = shown();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPalette palette = f.palette();
        palette.setColor(QPalette::Window, row.window);
        palette.setColor(QPalette::Base, row.base);
        palette.setColor(QPalette::Text, row.text);
        palette.setColor(QPalette::WindowText, row.text);
        f.setPalette(palette);
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(Check3()), static_cast<QAbstractButton*>(Option2())}) {
            SCOPED_TRACE(b->objectName().toStdString());
            ASSERT_FALSE(b->isChecked());
            const QRect indicator = drawn(b).indicator;
            const QImage image = b->grab().toImage();
            int standsOut = 0;
            for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
                for (int x = indicator.left(); x <= indicator.right(); ++x)
                    standsOut += std::abs(qGray(image.pixel(x, y)) - qGray(row.window.rgb())) >= 60;
            }
            // At least half the outline's length.
            EXPECT_GE(standsOut, indicator.width() * 2)
                << "of " << indicator.width() << " x " << indicator.height();
        }
    }
}

// The tall, narrow reset button shows its three characters one a row, all
// three whole: ink in three runs of rows, none touching the button's edge.
TEST_F(CaptionsTest, TheResetButtonShowsEachCharacterWhole)
{
    shown();
    QPushButton* reset = Command4();
    EXPECT_EQ(reset->text(), QStringLiteral("初期値")); // as a screen reader reads it
    const QImage image = reset->grab().toImage();
    std::vector<bool> inked(image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 4; x < image.width() - 4; ++x)
            inked[y] = inked[y] || qGray(image.pixel(x, y)) < 110;
    }
    int runs = 0;
    for (int y = 0; y < image.height(); ++y)
        runs += inked[y] && (y == 0 || !inked[y - 1]);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(inked[1] || inked[2]) << "top character cut";
    EXPECT_FALSE(inked[image.height() - 2] || inked[image.height() - 3]) << "bottom character cut";
}

TEST_F(CaptionsTest, TheBottomFrameIsDrawnInsideTheClientArea)
{
    Form1& f = shown();
    QGroupBox* frame = Frame4();
    ASSERT_GT(frame->y() + frame->height(), f.height()) << "the table places it past the client area";
    const QImage window = f.grab().toImage();
    const QImage bare = [&] {
        QImage empty(window.size(), window.format());
        empty.fill(f.palette().window().color());
        return empty;
    }();
    // The border's bottom line shows in the window's last row under the frame.
    int differing = 0;
    const int y = f.height() - 1;
    for (int x = frame->x() + 10; x < frame->x() + frame->width() - 10; ++x)
        differing += window.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(differing, (frame->width() - 20) / 2);
}

TEST_F(CaptionsTest, ControlsWithoutACaptionHaveAccessibleNames)
{
    open();
    for (QWidget* w :
         {static_cast<QWidget*>(Text1()), static_cast<QWidget*>(Dir1()), static_cast<QWidget*>(Drive1())})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}
