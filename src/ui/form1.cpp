/*
 * Builds the window in a fixed order: the controls from the control table, the placement, the
 * controllers, the signal connections, and last the session's start. Each controller gets
 * references to those made before it, and they share the one Controls object that createControls
 * fills through each row's bind. From then on the window mostly passes events along: signals go to
 * the listing, navigation and export controllers, resizing and closing to the session, and showing
 * to the placement.
 */
#include "ui/form1.h"

#include "platform/qt/qt_text.h"
#include "ui/captioned_controls.h"
#include "ui/control_style.h"
#include "ui/control_table.h"
#include "ui/layout_units.h"
#include "ui/ui_font.h"

#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace sorvanta {

// start is copied into both arguments rather than moved, because C++ does not fix the order in
// which they are evaluated, and a move could leave beginStart an emptied value.
Form1::Form1(const Platform& platform, const Screens& screens, Dialogs& dialogs, Clipboard& clipboard,
             StartFolder start, QWidget* parent)
    : Form1(platform, screens, dialogs, clipboard, start, beginStart(platform, start), parent)
{
}

// The folder and the runner are taken before the body, because createControls sets the drive from
// createdFolder_ and the listing needs the runner. The other parts of begun are handed on one by
// one where they are needed, the plan last.
Form1::Form1(const Platform& platform, const Screens& screens, Dialogs& dialogs, Clipboard& clipboard,
             StartFolder start, BegunStart begun, QWidget* parent)
    : QWidget(parent), platform_(platform), createdFolder_(std::move(begun.createdFolder)),
      runner_(std::move(begun.runner))
{
    // The start-up's folder is being read while the controls are built; its
    // listing waits for their options.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sorvanta"));
    setFont(uiFont());
    resize(pixelsFromUnits(kClientWidth), pixelsFromUnits(kClientHeight));
    createControls();
    placement_ = new WindowPlacement(*this);
    listing_ = std::make_unique<ListingController>(controls_, platform_, dialogs, clipboard,
                                                   std::move(begun.typeGroups), this, *runner_);
    navigation_ = std::make_unique<NavigationController>(controls_, platform_, dialogs, *listing_, this);
    export_ = std::make_unique<ExportController>(controls_, platform_, dialogs, *listing_, this);
    format_ = std::make_unique<FormatController>(controls_, platform_, *listing_, *export_,
                                                 std::move(begun.format), this);
    session_ =
        std::make_unique<SessionController>(controls_, platform_, screens, dialogs, *listing_, *navigation_,
                                            *placement_, this, createdFolder_, std::move(start));
    // Connected once every controller exists, as connectHandlers takes plain pointers out of the
    // unique_ptrs, and before the start, so that what the start sets off finds its handlers.
    connectHandlers();
    session_->start(begun.plan);
}

// Members go in reverse order of declaration: the volume watch, then the controllers from the
// session back to the listing, then the runner. The child controls are deleted after them by the
// QWidget base, so the controllers' references to them hold until the end.
Form1::~Form1() = default;

void Form1::createControls()
{
    // One style for the captioned controls, which the table places tightly.
    auto* style = new ControlStyle;
    // setStyle on a widget takes no ownership, so the window, as parent, deletes the shared style.
    style->setParent(this);
    std::map<std::string_view, QWidget*> made;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlRow& row : kControlTable) {
        // A parent's row must stand before the rows of its children: at() throws for a name not
        // made yet.
        QWidget* parent = row.parent.empty() ? this : made.at(row.parent);
        const QString caption = qstr(row.caption);
        QWidget* w = nullptr;
        // Each case must set w, which is used unchecked below; a new ControlKind needs its own
        // case here.
        switch (row.kind) {
        case ControlKind::TextBox:
            w = new TextPane(parent);
            break;
        case ControlKind::DriveChooser:
            w = new DriveChooser(parent);
            break;
        case ControlKind::FolderList:
            w = new FolderList(platform_.locations.separator(), parent);
            break;
        case ControlKind::FileList:
            w = new FileList(parent);
            break;
        case ControlKind::Frame:
            w = new Frame(caption, parent);
            break;
        case ControlKind::OptionButton: {
            auto* option = new OptionButton(caption, parent);
            option->setStyle(style);
            option->setChecked(row.initiallyOn);
            takeOnlyClicksOnWhatIsDrawn(option);
            w = option;
            break;
        }
        case ControlKind::CommandButton:
            w = new CaptionButton(caption, parent);
            break;
        case ControlKind::CheckBox: {
            auto* check = new QCheckBox(caption, parent);
            check->setStyle(style);
            check->setChecked(row.initiallyOn);
            takeOnlyClicksOnWhatIsDrawn(check);
            w = check;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())));
        w->setGeometry(pixelsFromUnits(row.left), pixelsFromUnits(row.top), pixelsFromUnits(row.width),
                       pixelsFromUnits(row.height));
        w->setEnabled(row.initiallyEnabled);
        // Stores w in controls_, whose members can be relied on only after the loop has run
        // through the table.
        row.bind(controls_, w);
        made[row.name] = w;
        tabOrder.emplace_back(row.tabIndex, w);
    }

    Controls& c = controls_;

    // What a screen reader says of the controls without a caption.
    c.pane->setAccessibleName(QStringLiteral("一覧"));
    c.drives->setAccessibleName(QStringLiteral("ドライブ"));
    c.folders->setAccessibleName(QStringLiteral("フォルダー"));
    // Hidden before the search for the first focus below, which passes over hidden controls.
    c.files->hide();

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    QWidget* first = nullptr;
    for (const auto& [index, w] : tabOrder) {
        // Left out of the chain so that its neighbours are linked directly: with A, N and C, where
        // N takes no focus, the link is A to C.
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
        // isHidden and not isVisible, because no control is visible until the window itself is
        // shown.
        if (!first && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            first = w;
    }
    // Focus starts where the tab order does, not in the text pane.
    if (first)
        first->setFocus(Qt::OtherFocusReason);

    // The volumes come from the mount table, their labels when every volume
    // has answered.
    c.drives->setVolumes(platform_.volumes.volumeRoots());
    c.drives->setVolumeSource([this] { return platform_.volumes.volumeRoots(); });
    c.drives->setLabelSource([volumes = &platform_.volumes] { return volumes->volumes(); });
    volumeWatch_ = platform_.volumes.watchVolumes([drives = c.drives] { drives->refreshVolumes(); });
    // Set after the volumes are in the chooser and before connectHandlers, so this first choice
    // cannot reach changeDrive.
    c.drives->setDrive(qstr(platform_.volumes.driveOf(view(createdFolder_.text()))));
}

// The buttons are connected by clicked, which setChecked does not emit, so code that sets an
// option starts no rebuild through these connections.
void Form1::connectHandlers()
{
    Controls& c = controls_;
    ListingController* listing = listing_.get();
    NavigationController* navigation = navigation_.get();
    ExportController* exporter = export_.get();
    connect(c.drives, &DriveChooser::change, navigation, &NavigationController::changeDrive);
    connect(c.folders, &FolderList::clicked, navigation, &NavigationController::openClickedFolder);
    connect(c.folders, &FolderList::dropped, navigation, &NavigationController::openDrop);
    connect(c.listFolders, &QAbstractButton::clicked, listing, &ListingController::showSubFolders);
    connect(c.listFiles, &QAbstractButton::clicked, listing, &ListingController::showFiles);
    // Option1, Option2, Check1 and Check3 only rebuild.
    for (QAbstractButton* option :
         std::initializer_list<QAbstractButton*>{c.withExtension, c.withoutExtension, c.numbered, c.fullPath})
        connect(option, &QAbstractButton::clicked, listing, &ListingController::rebuild);
    // clicked does not tell which button sent it, so each lambda carries its own option.
    for (OptionButton* option : c.typeGroups)
        connect(option, &QAbstractButton::clicked, listing,
                [listing, option] { listing->chooseTypeGroup(option); });
    connect(c.cutButton, &QAbstractButton::clicked, listing, &ListingController::askCutCount);
    connect(c.resetButton, &QAbstractButton::clicked, listing, &ListingController::resetCutAndExtension);
    connect(c.exportHere, &QAbstractButton::clicked, exporter, &ExportController::exportHere);
    connect(c.exportChosen, &QAbstractButton::clicked, exporter, &ExportController::exportToChosenFolder);
    connect(c.exportAgain, &QAbstractButton::clicked, exporter, &ExportController::exportAgain);
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, navigation, &NavigationController::listAfresh);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placement_->windowShown();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The session is the last controller made, so a resize that arrives earlier goes to the base
    // class alone.
    if (session_)
        session_->layOut();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Runs while all controllers and controls are still alive. The close is accepted whatever
    // happens in it.
    session_->shutDown();
    event->accept();
}

} // namespace sorvanta
