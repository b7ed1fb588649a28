/*
 * Builds the main window from a table of controls, connects their signals to the form's handlers,
 * and converts the window's outer position and size between pixels and fifteenths of a pixel. The
 * constructor sets the font, creates the controls, connects them and only then calls Form_Load. A
 * size set before the window has its frame is kept in pixels, and showEvent starts a poll that
 * takes the frame off once it is known. Resize and close events pass on to Form_Resize and
 * Form_Unload.
 */
#include "window/form1.h"

#include "listing/file_type_patterns.h"
#include "window/control_table.h"
#include "window/qt_text.h"
#include "window/ui_font.h"

#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace sorvanta {

namespace {

// Table units to the nearest whole pixel, halves away from zero.
int px(int units)
{
    return static_cast<int>(std::lround(units / static_cast<double>(kTwipsPerPixel)));
}

// A button narrower than its caption but tall enough for several lines (the
// reset button) shows one character a line, as Japanese captions wrap.
QString fitCaption(const QString& caption, const ControlSpec& spec, const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = px(spec.width) - 6, height = px(spec.height);
    // The height first: measuring a caption's width lays it out, and only a
    // button of two rows or more can wrap at all.
    if (height < 2 * metrics.height() || metrics.horizontalAdvance(caption) <= width)
        return caption;
    // One character a line: a caption ABC becomes A, B and C on three lines, with no break after
    // the last.
    QStringList characters;
    for (QChar c : caption)
        characters << QString(c);
    return characters.join(u'\n');
}

} // namespace

Form1::Form1(const Platform& platform, Dialogs& dialogs, Clipboard& clipboard, QWidget* parent)
    : QWidget(parent), platform_(platform), dialogs_(dialogs), clipboard_(clipboard),
      listing_(*this, clipboard)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sorvanta"));
    // Set before createControls: fitCaption measures captions in font(), and the controls inherit
    // it from the form.
    setFont(uiFont());
    // Qt holds back the resize event of a hidden widget until it is shown, so Form_Resize does not
    // run here, before the controls exist.
    resize(px(kClientWidth), px(kClientHeight));
    createControls();
    // After createControls, so that a signal sent while the controls get their first values
    // reaches no handler; before Form_Load, so that the handlers are in place when it runs.
    connectHandlers();
    Form_Load();
}

void Form1::createControls()
{
    std::map<std::string_view, QWidget*> made;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec& spec : kControlTable) {
        // A parent must stand above its children in the table: at() throws std::out_of_range for a
        // name not made yet.
        QWidget* parent = spec.parent.empty() ? this : made.at(spec.parent);
        const QString caption = qstr(spec.caption);
        QWidget* w = nullptr;
        switch (spec.kind) {
        case ControlKind::TextBox:
            w = Text1 = new TextPane(parent);
            break;
        case ControlKind::DriveChooser:
            w = Drive1 = new DriveChooser(parent);
            break;
        case ControlKind::FolderList:
            w = Dir1 = new FolderList(platform_, parent);
            break;
        case ControlKind::FileList:
            w = File1 = new FileList(parent);
            break;
        case ControlKind::Frame:
            w = new QGroupBox(caption, parent);
            break;
        case ControlKind::OptionButton: {
            auto* option = new OptionButton(caption, parent);
            option->setChecked(spec.initiallyOn);
            w = option;
            break;
        }
        case ControlKind::CommandButton:
            w = new QPushButton(fitCaption(caption, spec, font()), parent);
            break;
        case ControlKind::CheckBox: {
            auto* check = new QCheckBox(caption, parent);
            check->setChecked(spec.initiallyOn);
            w = check;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(spec.name.data(), static_cast<qsizetype>(spec.name.size())));
        w->setGeometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
        w->setEnabled(spec.initiallyEnabled);
        made[spec.name] = w;
        tabOrder.emplace_back(spec.tabIndex, w);
    }

    // The casts below are unchecked, so a name's kind in the table must agree with the class it is
    // cast to here; a name absent from the table throws.
    auto find = [&](const char* name) { return made.at(name); };
    Frame1 = static_cast<QGroupBox*>(find("Frame1"));
    Frame2 = static_cast<QGroupBox*>(find("Frame2"));
    Frame3 = static_cast<QGroupBox*>(find("Frame3"));
    Frame4 = static_cast<QGroupBox*>(find("Frame4"));
    Option1 = static_cast<OptionButton*>(find("Option1"));
    Option2 = static_cast<OptionButton*>(find("Option2"));
    Option3 = static_cast<OptionButton*>(find("Option3"));
    option4 = static_cast<OptionButton*>(find("option4"));
    Option5 = static_cast<OptionButton*>(find("Option5"));
    Option6 = static_cast<OptionButton*>(find("Option6"));
    Option7 = static_cast<OptionButton*>(find("Option7"));
    Option8 = static_cast<OptionButton*>(find("Option8"));
    Option9 = static_cast<OptionButton*>(find("Option9"));
    Option10 = static_cast<OptionButton*>(find("Option10"));
    Command1 = static_cast<QPushButton*>(find("Command1"));
    Command2 = static_cast<QPushButton*>(find("Command2"));
    Command3 = static_cast<QPushButton*>(find("Command3"));
    Command4 = static_cast<QPushButton*>(find("Command4"));
    Command5 = static_cast<QPushButton*>(find("Command5"));
    Check1 = static_cast<QCheckBox*>(find("Check1"));
    Check2 = static_cast<QCheckBox*>(find("Check2"));
    Check3 = static_cast<QCheckBox*>(find("Check3"));

    File1->hide();
    // Only stores the patterns; no folder is read until File1's path is set.
    File1->setPattern(qstr(kInitialPatterns));

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    // Each widget that takes focus is linked to the one before it. With indexes 0, 1 and 2, where
    // 1 takes none, 0 is linked straight to 2.
    for (const auto& [index, w] : tabOrder) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }

    // Created showing the process's current drive and folder.
    Drive1->setVolumes(platform_.volumes());
    const QString current = QDir::currentPath();
    Dir1->setPath(QDir::toNativeSeparators(current));
    Drive1->setDrive(qstr(platform_.driveOf(view(Dir1->path()))));
}

void Form1::connectHandlers()
{
    connect(Drive1, &DriveChooser::change, this, &Form1::Drive1_Change);
    connect(Dir1, &FolderList::clicked, this, &Form1::Dir1_Click);
    connect(Dir1, &FolderList::dropped, this, &Form1::Dir1_OLEDragDrop);
    // clicked is sent for a user's click or a call to click(), not for setChecked(), so setting a
    // button in code runs no handler.
    connect(Option1, &QAbstractButton::clicked, this, &Form1::Option1_Click);
    connect(Option2, &QAbstractButton::clicked, this, &Form1::Option2_Click);
    connect(Option3, &QAbstractButton::clicked, this, &Form1::Option3_Click);
    connect(option4, &QAbstractButton::clicked, this, &Form1::option4_Click);
    for (OptionButton* option : {Option5, Option6, Option7, Option8, Option9, Option10})
        connect(option, &QAbstractButton::clicked, this, [this, option] { fileType_Click(option); });
    connect(Check1, &QAbstractButton::clicked, this, &Form1::Check1_Click);
    connect(Check3, &QAbstractButton::clicked, this, &Form1::Check3_Click);
    connect(Command2, &QAbstractButton::clicked, this, &Form1::Command2_Click);
    connect(Command4, &QAbstractButton::clicked, this, &Form1::Command4_Click);
    connect(Command1, &QAbstractButton::clicked, this, &Form1::Command1_Click);
    connect(Command3, &QAbstractButton::clicked, this, &Form1::Command3_Click);
    connect(Command5, &QAbstractButton::clicked, this, &Form1::Command5_Click);
}

// The outer position, frame included, in fifteenths of a pixel: 100 pixels give 1500.
float Form1::windowLeft() const
{
    return static_cast<float>(frameGeometry().x() * 15);
}
float Form1::windowTop() const
{
    return static_cast<float>(frameGeometry().y() * 15);
}
float Form1::windowWidth() const
{
    return static_cast<float>(frameGeometry().width() * 15);
}
float Form1::windowHeight() const
{
    return static_cast<float>(frameGeometry().height() * 15);
}

void Form1::setWindowLeft(float v)
{
    move(static_cast<int>(std::lround(v / 15.0)), frameGeometry().y());
}
void Form1::setWindowTop(float v)
{
    move(frameGeometry().x(), static_cast<int>(std::lround(v / 15.0)));
}

// Takes an outer width, while resize() wants the client's: 6000 is 400 pixels, and a 16-pixel
// frame leaves 384. With the window hidden and no frame yet, all 400 go to the client and the
// wanted width is kept for later.
void Form1::setWindowWidth(float v)
{
    const int outer = static_cast<int>(std::lround(v / 15.0));
    const int frame = frameGeometry().width() - width();
    if (!isVisible() && frame == 0)
        wantedOuterWidth_ = outer;
    resize(std::max(0, outer - frame), height());
}

void Form1::setWindowHeight(float v)
{
    const int outer = static_cast<int>(std::lround(v / 15.0));
    const int frame = frameGeometry().height() - height();
    if (!isVisible() && frame == 0)
        wantedOuterHeight_ = outer;
    resize(width(), std::max(0, outer - frame));
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (wantedOuterWidth_ >= 0 || wantedOuterHeight_ >= 0)
        QTimer::singleShot(0, this, &Form1::applyOuterSizeOnceFramed);
}

// The window manager adds its frame some moments after the window is shown;
// until then the restored outer size stands as the client size, and each run
// would grow the window by its frame. Without a window manager no frame ever
// comes, and after half a second nothing is left to do.
void Form1::applyOuterSizeOnceFramed()
{
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() == 0 && frame.height() == 0) {
        // Up to 24 further tries 20 ms apart, 480 ms in all; the 25th poll gives up and leaves the
        // size as it is.
        if (++framePolls_ < 25)
            QTimer::singleShot(20, this, &Form1::applyOuterSizeOnceFramed);
        return;
    }
    // The width or the height alone may be waiting; the other keeps its present value. A wanted
    // 400 with a 16-pixel frame gives 384.
    resize(wantedOuterWidth_ >= 0 ? std::max(0, wantedOuterWidth_ - frame.width()) : width(),
           wantedOuterHeight_ >= 0 ? std::max(0, wantedOuterHeight_ - frame.height()) : height());
    // Cleared so that a later show does not undo the user's resizing.
    wantedOuterWidth_ = wantedOuterHeight_ = -1;
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Form_Unload runs while the window is still open but cannot hold it back, as the event is
    // accepted right after.
    Form_Unload();
    event->accept();
}

} // namespace sorvanta
