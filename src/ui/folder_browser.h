// The modal folder browser the "任意" export asks (the module 参照).
#pragma once

#include "ui/seams.h"

#include <QString>

class QWidget;

namespace sorvanta {

// The absolute path of the folder the user picked (a root with its trailing
// separator), or empty text on cancel or for an item that is no folder on
// disk. An empty or missing `rootFolder` opens the browser at its top.
QString browseFolder(Dialogs& dialogs, QWidget* ownerWindow, const QString& title, const QString& rootFolder);

} // namespace sorvanta
