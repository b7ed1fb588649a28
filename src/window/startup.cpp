// Form1's start-up, shut-down, the empty-drive warning and the resize layout.
#include "window/form1.h"

#include "navigation/path_functions.h"
#include "window/atomic_file.h"
#include "window/qt_text.h"
#include "window/resize_layout.h"
#include "window/settings_codec.h"
#include "window/settings_file.h"

#include <QDir>
#include <QFile>

namespace sorvanta {

QString Form1::settingsPath() const
{
    const QString folder = qstr(platform_.settingsFolder());
    return qstr(joinPath(view(folder), view(kSettingsFileName), platform_.separator()));
}

void Form1::Form_Load()
{
    if (!startUp())
        startUpRecovery();
}

// The normal path; false wherever it fails, with what it did so far kept.
bool Form1::startUp()
{
    const char16_t sep = platform_.separator();
    const QString program = qstr(platform_.programFolder());
    appFolder = program.endsWith(QChar(sep)) && !isRootPath(view(program), u'/')
                    ? program.left(program.size() - 1)
                    : program;

    const QString path = settingsPath();
    const bool found = platform_.fileExists(view(path));
    Option1->select();

    if (!found) {
        const ScreenSize screen = platform_.screenSize();
        setWindowLeft((screen.width - windowWidth()) / 2);
        setWindowTop((screen.height - windowHeight()) / 2);
        displayCheck();
        return true;
    }

    const auto bytes = readSettingsBytes(path);
    if (!bytes)
        return false;
    SettingsReader reader(*bytes);

    const auto line1 = reader.nextLine();
    if (!line1)
        return false;
    const auto folder = unquoteFolderLine(*line1);
    if (!folder || !Dir1->setNativePath(nativeFolderFromLine(platform_, *folder, reader.hadByteOrderMark())))
        return false;
    listing_.currentFolder = Dir1->path();

    using Setter = void (Form1::*)(float);
    for (Setter apply :
         {&Form1::setWindowTop, &Form1::setWindowLeft, &Form1::setWindowHeight, &Form1::setWindowWidth}) {
        const auto line = reader.nextLine();
        const auto value = line ? parseSingle(*line) : std::nullopt;
        if (!value)
            return false;
        if (*value > 0)
            (this->*apply)(*value);
    }

    if (!Drive1->setDrive(qstr(platform_.driveOf(view(Dir1->path())))))
        return false;
    displayCheck();
    return true;
}

void Form1::startUpRecovery()
{
    warnEmptyDrive();
    const QString programDrive = qstr(platform_.driveOf(platform_.programFolder()));
    const QString shown = Drive1->drive();
    // Selecting the drive already shown raises no change; list it all the
    // same, so the window never starts with an empty listing and an empty
    // currentFolder.
    if (programDrive.isEmpty() || !Drive1->setDrive(programDrive))
        displayCheck();
    else if (programDrive == shown)
        Drive1_Change();
}

void Form1::warnEmptyDrive()
{
    const int kind = platform_.driveKind(view(Drive1->drive()));
    const QString title = QStringLiteral("空です");
    if (kind == kDriveRemovable)
        dialogs_.messageBox(this, QStringLiteral("フロッピーは入っていません"), title, kStyleCritical);
    else if (kind == kDriveOptical)
        dialogs_.messageBox(this, QStringLiteral("CD-ROMは入っていません"), title, kStyleCritical);
}

void Form1::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    const Placement placement{windowTop(), windowLeft(), windowHeight(), windowWidth()};
    // The per-user folder of an installed program may not exist yet. A failed
    // write keeps the earlier file whole; the program ends either way.
    QDir().mkpath(qstr(platform_.settingsFolder()));
    const std::string bytes = settingsFileBytes(platform_, Dir1->path(), Dir1->nativePath(), placement);
    // A file that already says the same is left as it is: no write and no
    // flush to the disk at every close of an unmoved window.
    const QString path = settingsPath();
    if (readSettingsBytes(path) != bytes)
        writeFileAtomically(path, bytes);
}

void Form1::Form_Resize()
{
    const ResizePlan plan = planResize(clientWidth(), clientHeight(), Drive1->height() * 15.0f,
                                       Frame1->height() * 15.0f, Frame4->height() * 15.0f);
    if (!plan.valid)
        return;
    auto pixels = [](double units) { return static_cast<int>(std::lround(units / 15.0)); };
    if (plan.halfWidth) {
        const int half = pixels(*plan.halfWidth);
        Text1->move(half, Text1->y());
        Drive1->resize(half, Drive1->height());
        Dir1->resize(half, Dir1->height());
        Text1->resize(half, Text1->height());
    }
    Text1->resize(Text1->width(), pixels(plan.textHeight));
    if (!plan.folderListHeight || *plan.folderListHeight < 0)
        return; // the folder list refuses a negative height: the frames stay
    Dir1->resize(Dir1->width(), pixels(*plan.folderListHeight));
    for (QGroupBox* frame : {Frame1, Frame2, Frame3})
        frame->move(frame->x(), Dir1->y() + Dir1->height());
    Frame4->move(Frame4->x(), Frame1->y() + Frame1->height());
}

} // namespace sorvanta
