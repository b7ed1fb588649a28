/*
 * Picks the message by the drive's kind alone and shows it over the owner window; whether the
 * drive is really empty is not tested here, so the caller must have found that out.
 */
#include "ui/empty_drive_warning.h"

#include "platform/qt/qt_text.h"

namespace sorvanta {

void warnEmptyDrive(const Volumes& volumes, Dialogs& dialogs, QWidget* owner, const QString& drive)
{
    const DriveKind kind = volumes.driveKind(view(drive));
    const QString title = QStringLiteral("空です");
    if (kind == DriveKind::Removable)
        dialogs.messageBox(owner, QStringLiteral("フロッピーは入っていません"), title,
                           MessageStyle::Critical);
    else if (kind == DriveKind::Optical)
        dialogs.messageBox(owner, QStringLiteral("CD-ROMは入っていません"), title, MessageStyle::Critical);
}

} // namespace sorvanta
