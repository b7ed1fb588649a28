/*
 * Opens the folder dialog at the caller's root if that path exists, and otherwise with an empty
 * root.
 */
#include "export/browse_folder.h"

#include <QFileInfo>

namespace sorvanta::参照 {

QString browseFolder(Dialogs& dialogs, QWidget* ownerWindow, const QString& title, const QString& rootFolder)
{
    const QString root = !rootFolder.isEmpty() && QFileInfo::exists(rootFolder) ? rootFolder : QString();
    return dialogs.browseFolder(ownerWindow, title, root);
}

} // namespace sorvanta::参照
