// Drive1: the drive chooser. Its change event runs before the setter returns
// whenever the drive actually changes, and on every pick the user makes, even
// of the drive already shown: on POSIX a folder click can cross into another
// volume while the chooser still shows the first, and the user must be able to
// go back.
#pragma once

#include "core/platform.h"

#include <QComboBox>

#include <functional>
#include <vector>

namespace sorvanta {

class DriveChooser : public QComboBox {
    Q_OBJECT
public:
    explicit DriveChooser(QWidget* parent = nullptr);

    void setVolumes(const std::vector<Volume>& volumes);
    // Where the volumes are read afresh from, each time the list opens and
    // whenever refreshVolumes() is called.
    void setVolumeSource(std::function<std::vector<Volume>()> source);
    // Reads the volumes again without raising a change; the drive shown stays
    // shown, even when it is gone, so that picking it again recovers.
    void refreshVolumes();
    void showPopup() override;
    QString drive() const;
    // False when no volume has this drive text; the drive shown stays.
    bool setDrive(const QString& driveText);

signals:
    void change();

private:
    std::vector<Volume> volumes_;
    std::function<std::vector<Volume>()> source_;
};

} // namespace sorvanta
