#include "ui/empty_drive_warning.h"

#include "platform/qt/qt_text.h"

namespace sorvanta {

void warnEmptyDrive(const Platform& platform, Dialogs& dialogs, QWidget* owner, const QString& drive)
{
    const int kind = platform.driveKind(view(drive));
    const QString title = QStringLiteral("空です");
    if (kind == kDriveRemovable)
        dialogs.messageBox(owner, QStringLiteral("フロッピーは入っていません"), title, kStyleCritical);
    else if (kind == kDriveOptical)
        dialogs.messageBox(owner, QStringLiteral("CD-ROMは入っていません"), title, kStyleCritical);
}

} // namespace sorvanta
