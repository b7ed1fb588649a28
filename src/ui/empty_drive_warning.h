// The empty-drive warning (warnEmptyDrive), shared by the start-up's recovery
// and the drive change's: the program's only two messages.
#pragma once

#include "core/volumes.h"
#include "ui/seams.h"

#include <QString>

class QWidget;

namespace sorvanta {

// "フロッピーは入っていません" for a removable drive, "CD-ROMは入っていません"
// for an optical one, nothing for any other kind.
void warnEmptyDrive(const Volumes& volumes, Dialogs& dialogs, QWidget* owner, const QString& drive);

} // namespace sorvanta
