/*
 * Checks the starting folder on disk, then returns the answer of the dialogs object's own folder
 * browser unchanged.
 */
#include "ui/folder_browser.h"

#include <QFileInfo>

namespace sorvanta {

QString browseFolder(Dialogs& dialogs, QWidget* ownerWindow, const QString& title, const QString& rootFolder)
{
    const QString root = !rootFolder.isEmpty() && QFileInfo::exists(rootFolder) ? rootFolder : QString();
    return dialogs.browseFolder(ownerWindow, title, root);
}

} // namespace sorvanta
