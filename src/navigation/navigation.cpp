// Form1's drive change and folder click.
#include "window/form1.h"

#include "navigation/folder_click.h"
#include "window/qt_text.h"

namespace sorvanta {

void Form1::Drive1_Change()
{
    const QString drive = Drive1->drive();
    if (Dir1->openDrive(drive) && File1->setPath(Dir1->path(), Dir1->nativePath())) {
        displayCheck();
        return;
    }

    // Recovery: warn about an empty medium, then fall back to the program's
    // drive, whose change runs nested here. Never fall back to a drive that
    // has just failed: the program's own drive without its medium would
    // otherwise fail again and again.
    warnEmptyDrive();
    const QString fallback = qstr(platform_.driveOf(platform_.programFolder()));
    if (fallback.isEmpty() || fallback == drive || fallback == failedDrive_)
        return;
    const QString outer = failedDrive_;
    failedDrive_ = drive;
    Drive1->setDrive(fallback);
    failedDrive_ = outer;
}

void Form1::Dir1_Click()
{
    const QString clicked = Dir1->entry(Dir1->clickedIndex());
    const QString target =
        qstr(folderClickTarget(view(clicked), view(listing_.currentFolder), platform_.separator()));
    // A folder that vanished or is denied: the list and the listing stay as
    // they are, without a message.
    if (Dir1->setPath(target))
        displayCheck();
}

} // namespace sorvanta
