// The export: the three buttons of the frame "作成場" and the folder of the
// last export. The file is named after the listed folder and holds the text
// pane's text as it stands, plus CR LF. No message either way: a failure
// shows only as a disabled "1つ前". The one exception is an encoding chosen
// in 書式 that cannot hold a name: nothing is written and a message names it.
#pragma once

#include "core/export_encoding.h"
#include "ui/controls.h"
#include "ui/listing_controller.h"
#include "ui/seams.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace sorvanta {

class ExportController : public QObject {
    Q_OBJECT
public:
    ExportController(Controls& controls, const Platform& platform, Dialogs& dialogs,
                     ListingController& listing, QWidget* window);

    void exportHere();           // Command1_Click "その場": into the listed folder
    void exportToChosenFolder(); // Command3_Click "任意": into a folder picked in the browser
    void exportAgain();          // Command5_Click "1つ前": into the folder of the last export

    QString lastSaveFolder() const { return lastSaveFolder_; }
    // The encoding and line end of the files written from now on (書式).
    void setExportChoice(const ExportChoice& choice) { choice_ = choice; }

private:
    QString baseName() const;
    // The file in `folder`, given by its native bytes, named after the listed
    // folder: the listed folder's own raw name where the text is its name.
    bool writeListingFile(const QByteArray& folder, const QString& baseName) const;

    Controls& controls_;
    const Platform& platform_;
    Dialogs& dialogs_;
    ListingController& listing_;
    QWidget* window_;
    QString lastSaveFolder_;
    QByteArray lastSaveNative_; // its native bytes, which the text may not hold
    ExportChoice choice_;
};

} // namespace sorvanta
