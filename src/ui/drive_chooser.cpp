#include "ui/drive_chooser.h"

#include "platform/qt/qt_text.h"

#include <QSignalBlocker>

namespace sorvanta {

DriveChooser::DriveChooser(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { emit change(); });
}

void DriveChooser::setVolumes(const std::vector<Volume>& volumes)
{
    const QSignalBlocker block(this);
    volumes_ = volumes;
    clear();
    for (const Volume& v : volumes_) {
        const QString root = qstr(v.driveText), label = qstr(v.label);
        addItem(label == root ? root : QStringLiteral("%1  [%2]").arg(root, label));
    }
}

QString DriveChooser::drive() const
{
    const int i = currentIndex();
    return i >= 0 && i < static_cast<int>(volumes_.size()) ? qstr(volumes_[i].driveText) : QString();
}

bool DriveChooser::setDrive(const QString& driveText)
{
    for (int i = 0; i < static_cast<int>(volumes_.size()); ++i) {
        if (qstr(volumes_[i].driveText) != driveText)
            continue;
        if (i != currentIndex()) {
            {
                const QSignalBlocker block(this);
                setCurrentIndex(i);
            }
            emit change();
        }
        return true;
    }
    return false;
}

} // namespace sorvanta
