// Form1's drop on the folder list: one file or folder opens, its folder for a
// file, whose entry is then selected in the file list.
#include "window/form1.h"

#include "navigation/path_functions.h"
#include "window/qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace sorvanta {

QStringList droppedFileNames(const QMimeData* data)
{
    QStringList names;
    if (!data || !data->hasUrls())
        return names;
    // Only local file names count; a remote address names no file here.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            names << QDir::toNativeSeparators(url.toLocalFile());
    }
    return names;
}

void Form1::Dir1_OLEDragDrop(const QMimeData* data)
{
    QStringList names = droppedFileNames(data);
    if (names.size() == 1)
        openDroppedPath(names[0]);
}

void Form1::openDroppedPath(QString& droppedPath)
{
    // A path that is gone, or a folder that cannot be opened, leaves every
    // control as it was: check before anything moves.
    const QFileInfo info(droppedPath);
    if (!info.exists())
        return;
    const bool isFolder = info.isDir();
    const char16_t sep = platform_.separator();

    Drive1->setDrive(qstr(platform_.driveOf(view(droppedPath))));

    if (isFolder) {
        if (!Dir1->setPath(droppedPath))
            return;
    } else {
        std::u16string pass = u16(droppedPath);
        std::u16string folder = oneUpFolderFullPass(pass, sep);
        droppedPath = qstr(pass);
        // A file in a root gives the bare designator (C:) or, on POSIX,
        // nothing: both mean the root.
        if (folder.empty())
            folder = std::u16string(1, sep);
        if (!Dir1->setPath(qstr(folder)))
            return;
    }
    displayCheck();

    if (isFolder)
        return;
    const QString name = qstr(fileNamePart(view(droppedPath), sep));
    for (int i = 0; i < File1->count(); ++i) {
        if (File1->entry(i) == name) { // exact, letter case included
            File1->setSelected(i);
            File1->refresh();
            File1->setCurrentName(File1->entry(i));
            break;
        }
    }
}

} // namespace sorvanta
