// Drive1: the drive chooser. Its change event runs before the setter returns
// whenever the drive actually changes, and on every pick the user makes, even
// of the drive already shown: on POSIX a folder click can cross into another
// volume while the chooser still shows the first, and the user must be able to
// go back.
#pragma once

#include "core/platform.h"

#include <QComboBox>

#include <vector>

namespace sorvanta {

class DriveChooser : public QComboBox {
    Q_OBJECT
public:
    explicit DriveChooser(QWidget* parent = nullptr);

    void setVolumes(const std::vector<Volume>& volumes);
    QString drive() const;
    // False when no volume has this drive text; the drive shown stays.
    bool setDrive(const QString& driveText);

signals:
    void change();

private:
    std::vector<Volume> volumes_;
};

} // namespace sorvanta
