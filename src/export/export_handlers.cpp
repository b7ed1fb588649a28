// Form1's three export buttons: "その場" into the listed folder, "任意" into a
// folder picked in the browser, "1つ前" again into the folder of the last
// export. The file is named after the listed folder and holds the text pane's
// text as it stands, plus CR LF. No message either way: a failure shows only
// as a disabled "1つ前".
#include "window/form1.h"

#include "export/browse_folder.h"
#include "export/export_naming.h"
#include "platform/file_text.h"
#include "window/atomic_file.h"
#include "window/qt_text.h"

namespace sorvanta {

QString Form1::exportBaseName() const
{
    std::u16string rootLabel;
    for (const Volume& v : platform_.volumes()) {
        if (v.driveText == u"/" && v.label != v.driveText)
            rootLabel = v.label;
    }
    return qstr(sorvanta::exportBaseName(view(listing_.currentFolder), platform_.separator(), rootLabel));
}

bool Form1::writeListing(const QString& folder, const QString& baseName)
{
    if (folder.isEmpty() || baseName.isEmpty())
        return false;
    const QString path = qstr(listingFilePath(view(folder), view(baseName), platform_.separator()));
    const std::string bytes = encodeFileText(platform_, view(Text1->text() + QStringLiteral("\r\n")));
    return writeFileAtomically(path, bytes);
}

void Form1::Command1_Click()
{
    const QString baseName = exportBaseName();
    if (baseName.isEmpty()) {
        Command5->setEnabled(false);
        return;
    }
    lastSaveFolder = listing_.currentFolder;
    Command5->setEnabled(writeListing(lastSaveFolder, baseName));
}

void Form1::Command3_Click()
{
    const QString previous = lastSaveFolder;
    lastSaveFolder =
        参照::browseFolder(dialogs_, this, QStringLiteral("フォルダを選択して下さい"), QString());
    if (!lastSaveFolder.isEmpty()) {
        lastSaveFolder = qstr(trimPickedFolder(view(lastSaveFolder), platform_.separator()));
        Command5->setEnabled(writeListing(lastSaveFolder, exportBaseName()));
    } else if (!previous.isEmpty()) {
        lastSaveFolder = previous;
        Command5->setEnabled(true);
    }
}

void Form1::Command5_Click()
{
    // Success or failure, "1つ前" stays enabled so the user can try again.
    writeListing(lastSaveFolder, exportBaseName());
}

} // namespace sorvanta
