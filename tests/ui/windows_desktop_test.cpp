// The real window on Wine's desktop with the Windows platform plugin, its
// style and its metrics, at 96 dots an inch and at 144: what offscreen cannot
// show. The captions' font and room, the frames' borders, the client area in
// the monitor's pixels, and the system's own folder browser behind 任意.
#include "../support/drawn_button.h"
#include "../support/windows_window_fixture.h"

#include "ui/format_dialog.h"
#include "ui/qt_seams.h"
#include "ui/text_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <Qsci/qsciscintilla.h>

#include <atomic>
#include <thread>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

class WindowsDesktopTest : public WindowsWindowTest {
protected:
    Form1& shown(Dialogs* real = nullptr)
    {
        Form1& f = open(real);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }
    std::vector<QAbstractButton*> indicatorButtons() const
    {
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
                buttons.push_back(b);
        }
        return buttons;
    }
    std::vector<QGroupBox*> frames() const
    {
        return {control<QGroupBox>("Frame1"), control<QGroupBox>("Frame2"), control<QGroupBox>("Frame3"),
                control<QGroupBox>("Frame4")};
    }
    // Where the style draws an indicator button's indicator and caption.
    using Drawn = DrawnButton;
    static Drawn drawn(QAbstractButton* b) { return drawnButton(b); }
    QWidget* under(QWidget* w, QPoint p) const { return form->childAt(w->mapTo(form.get(), p)); }
    // A click as the system delivers a user's, press and release in the
    // window's queue; returns once the button's handler has run.
    static void systemClick(QAbstractButton* button)
    {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        const QPoint at =
            button->mapTo(button->window(), button->rect().center()) * button->devicePixelRatio();
        const auto window = reinterpret_cast<HWND>(button->window()->winId());
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x(), at.y()));
        PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x(), at.y()));
        EXPECT_TRUE(clicked.wait(30000)) << "the click did not reach " << button->objectName().toStdString();
    }
    // Text's ink: Wine smooths small glyphs into light greys, so anything
    // clearly darker than the background counts.
    static bool inked(QRgb pixel, const QColor& background)
    {
        return qGray(pixel) < qGray(background.rgb()) - 60;
    }
};

TEST_F(WindowsDesktopTest, TheWindowRunsOnTheSystemsDesktopInItsStyle)
{
    Form1& f = shown();
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("windowsvista"));
    // The client area is the table's 492 x 354 in logical pixels, in the
    // monitor's own pixels as a per-monitor aware program makes it.
    const auto window = reinterpret_cast<HWND>(f.winId());
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(window)),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    const double scale = GetDpiForWindow(window) / 96.0;
    EXPECT_DOUBLE_EQ(f.devicePixelRatio(), scale);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, std::lround(492 * scale));
    EXPECT_EQ(client.bottom, std::lround(354 * scale));
}

// Where none of Windows's Japanese UI fonts is installed, an unknown name
// would be drawn in the system's default, a serif: the captions and the pane
// use a family the system has.
TEST_F(WindowsDesktopTest, CaptionsAndPaneUseAFontTheSystemHas)
{
    Form1& f = shown();
    const QString family = f.font().family();
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    EXPECT_EQ(QFontInfo(f.font()).family(), family);
    EXPECT_EQ(QFontInfo(control<QRadioButton>("Option1")->font()).family(), family);
    char paneFont[256] = {};
    control<TextPane>("Text1")->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT,
                                              QsciScintillaBase::STYLE_DEFAULT, paneFont);
    EXPECT_EQ(QString::fromUtf8(paneFont), family);
}

TEST_F(WindowsDesktopTest, EveryCaptionIsWholeAndTakesItsOwnClicks)
{
    shown();
    // The focus frame the style draws round a caption is not its ink.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    for (QAbstractButton* b : indicatorButtons()) {
        SCOPED_TRACE(b->objectName().toStdString());
        const Drawn d = drawn(b);
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), d.contents.width());
        // A glyph cut at the top or the bottom leaves ink on the button's edge.
        const QImage image = b->grab().toImage();
        const QColor background = b->palette().window().color();
        const double scale = image.devicePixelRatio();
        for (const int y : {0, image.height() - 1}) {
            int edgeInk = 0;
            for (int x = static_cast<int>(d.caption.left() * scale); x < d.caption.right() * scale; ++x)
                edgeInk += inked(image.pixel(x, y), background);
            EXPECT_EQ(edgeInk, 0) << "caption cut at row " << y << " of " << image.height();
        }
        EXPECT_LE(d.indicator.height(), b->height()) << "indicator cut at top and bottom";
        const QRect inParent(b->mapToParent(d.caption.topLeft()), d.caption.size());
        EXPECT_TRUE(b->parentWidget()->rect().contains(inParent)) << "caption runs out of its frame";
        EXPECT_EQ(under(b, d.indicator.center()), b);
        for (int x = d.caption.left(); x < d.caption.right(); x += 2)
            ASSERT_EQ(under(b, {x, d.caption.center().y()}), b) << "caption covered at x " << x;
    }
    for (const char* name : {"Command1", "Command2", "Command3", "Command5"}) {
        SCOPED_TRACE(name);
        QPushButton* button = control<QPushButton>(name);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 6);
        EXPECT_LE(button->fontMetrics().ascent(), button->height() - 2);
    }
}

// The border runs through the middle of the caption, as Windows draws a
// frame, above the frame's first row of controls; the image is in the
// monitor's pixels.
TEST_F(WindowsDesktopTest, EachFramesBorderRunsThroughItsCaptionsMiddle)
{
    Form1& f = shown();
    const QColor background = f.palette().window().color();
    for (QGroupBox* frame : frames()) {
        SCOPED_TRACE(frame->objectName().toStdString());
        int firstRow = frame->height();
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            firstRow = std::min(firstRow, child->y());
        const QImage image = frame->grab().toImage();
        const double scale = image.devicePixelRatio();
        const auto px = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
        const int advance = frame->fontMetrics().horizontalAdvance(frame->title());
        int inkTop = -1, inkBottom = -1, inkRight = -1;
        for (int y = 0; y < px(firstRow); ++y) {
            for (int x = px(4); x < px(8 + advance); ++x) {
                if (inked(image.pixel(x, y), background)) {
                    inkTop = inkTop < 0 ? y : inkTop;
                    inkBottom = y;
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        ASSERT_GE(inkTop, 0) << "no caption";
        EXPECT_GE(inkTop, 1) << "the caption touches what lies above the frame";
        EXPECT_GE(inkBottom - inkTop + 1, px(frame->fontMetrics().ascent()) * 2 / 3)
            << "caption cut off below";
        EXPECT_GE(inkRight, px(advance) * 3 / 4) << "caption drawn short";
        const int from = px(8 + advance + 4), to = px(frame->width() - 4);
        int borderRow = -1;
        for (int y = 0; y < image.height() && borderRow < 0; ++y) {
            int inked = 0;
            for (int x = from; x < to; ++x)
                inked += QColor(image.pixel(x, y)) != background;
            if (inked > (to - from) * 9 / 10)
                borderRow = y;
        }
        ASSERT_GE(borderRow, 0) << "no border";
        EXPECT_LT(borderRow, px(firstRow)) << "the border crosses the first row";
        EXPECT_NEAR(borderRow, (inkTop + inkBottom) / 2.0, 1.5 * scale)
            << "ink " << inkTop << " to " << inkBottom;
    }
}

// 書式, opened from the keyboard, under Windows's metrics: every caption in
// the window's Japanese font and whole in the room its layout gives it.
TEST_F(WindowsDesktopTest, TheFormatDialogShowsEveryCaptionWhole)
{
    Form1& f = shown();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    auto* dialog = f.findChild<FormatDialog*>();
    ASSERT_NE(dialog, nullptr) << "Ctrl+Shift+F opened no 書式";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const QString family = f.font().family();
    int captions = 0;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString caption;
        QRect room;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            caption = label->text();
            room = label->contentsRect();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            caption = button->text();
            EXPECT_LE(button->sizeHint().width(), button->width()) << caption.toStdString();
            EXPECT_LE(button->sizeHint().height(), button->height()) << caption.toStdString();
            room = button->rect();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            caption = combo->currentText();
            QStyleOptionComboBox option;
            option.initFrom(combo);
            room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                  combo);
        } else {
            continue;
        }
        caption.remove(QLatin1Char('&'));
        if (caption.isEmpty())
            continue;
        SCOPED_TRACE(caption.toStdString());
        ++captions;
        EXPECT_EQ(QFontInfo(w->font()).family(), family);
        EXPECT_LE(w->fontMetrics().horizontalAdvance(caption), room.width());
        // The glyphs, not the font's line: Noto Sans CJK's line is taller
        // than a combo box's edit field, its glyphs are not.
        EXPECT_LE(w->fontMetrics().tightBoundingRect(caption).height(), room.height());
    }
    EXPECT_GE(captions, 8) << "the dialog's captions were not found";
    dialog->reject();
}

// The system's folder browser of this process, once it is open.
HWND openFolderBrowser()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            wchar_t className[16] = {};
            DWORD process = 0;
            GetWindowThreadProcessId(w, &process);
            GetClassNameW(w, className, 16);
            if (process != GetCurrentProcessId() || !IsWindowVisible(w) ||
                std::wstring(className) != L"#32770")
                return TRUE;
            *reinterpret_cast<HWND*>(p) = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Answers the system's folder browser as a user does, from a thread of its
// own (the browser's message loop holds the window's thread): reads its
// prompt and presses Cancel.
class FolderBrowserUser {
public:
    FolderBrowserUser() : thread_([this] { answer(); }) {}
    ~FolderBrowserUser() { finish(); }
    void finish()
    {
        if (thread_.joinable())
            thread_.join();
    }
    std::wstring prompt() const { return prompt_; }
    bool answered() const { return answered_; }

private:
    void answer()
    {
        HWND dialog = nullptr;
        for (int i = 0; i < 1500 && !dialog; ++i) {
            dialog = openFolderBrowser();
            if (!dialog)
                Sleep(20); // the browser is the window's thread's to open
        }
        if (!dialog)
            return;
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM p) -> BOOL {
                wchar_t text[256] = {};
                GetWindowTextW(child, text, 256);
                if (std::wstring(text).find(L"フォルダ") != std::wstring::npos)
                    *reinterpret_cast<std::wstring*>(p) = text;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&prompt_));
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        answered_ = true;
    }

    std::wstring prompt_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

void sendKey(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Enter held on the focused button through the system's input queue, as a
// keyboard sends it: the press, and once the window has taken it, repeats
// (to the browser, if the press opened one, when it has the keyboard) and
// the release.
void holdEnter(QWidget* button)
{
    std::atomic<bool> pressed{false};
    class PressSeen : public QObject {
    public:
        explicit PressSeen(std::atomic<bool>& seen) : seen_(seen) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                seen_ = true;
            return false;
        }

    private:
        std::atomic<bool>& seen_;
    } seen(pressed);
    button->installEventFilter(&seen);
    const auto window = reinterpret_cast<HWND>(button->window()->winId());
    QSignalSpy clicked(qobject_cast<QAbstractButton*>(button), &QAbstractButton::clicked);
    std::thread keyboard([&pressed, window] {
        sendKey(VK_RETURN, false);
        for (int i = 0; i < 1500 && !pressed; ++i)
            Sleep(20); // the window's thread takes the press
        // Past what the window's thread did with the press.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
        if (HWND browser = openFolderBrowser()) {
            for (int i = 0; i < 1500 && GetForegroundWindow() != browser; ++i)
                Sleep(20);
        }
        for (int i = 0; i < 3; ++i)
            sendKey(VK_RETURN, false);
        sendKey(VK_RETURN, true);
    });
    EXPECT_TRUE(clicked.wait(30000)) << "Enter did not press " << button->objectName().toStdString();
    keyboard.join();
    button->removeEventFilter(&seen);
}

// 任意 opens the system's browser, its prompt given whole, and it stays
// open for the user's answer: neither the click nor the key that opened it
// presses its OK, which would write the listing into the desktop folder
// unasked. Cancel writes nothing and leaves 1つ前 as it was.
TEST_F(WindowsDesktopTest, TheFolderBrowserWaitsForTheUsersAnswer)
{
    for (const wchar_t* name : {L"b.mp3", L"朝の光.mp3"})
        file(fs::path(L"曲集") / name);
    QtDialogs system;
    Form1& f = shown(&system);
    list(root / L"曲集");
    QPushButton* chosen = control<QPushButton>("Command3");
    QPushButton* again = control<QPushButton>("Command5");
    ASSERT_FALSE(again->isEnabled());
    const struct {
        const char* name;
        void (*press)(QPushButton*);
    } ways[] = {{"clicked", [](QPushButton* b) { systemClick(b); }},
                {"clicked again", [](QPushButton* b) { systemClick(b); }},
                {"Enter held", [](QPushButton* b) { holdEnter(b); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        chosen->setFocus();
        FolderBrowserUser user;
        way.press(chosen);
        user.finish();
        ASSERT_TRUE(user.answered()) << "no folder browser waited for an answer";
        EXPECT_EQ(QString::fromStdWString(user.prompt()), QStringLiteral("フォルダを選択して下さい"));
        waitUntilIdle();
        EXPECT_FALSE(again->isEnabled()) << "a listing was written somewhere";
    }
}

} // namespace
