#include "ui/drive_chooser.h"

#include "platform/qt/qt_text.h"

#include <QSignalBlocker>

#include <algorithm>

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

void DriveChooser::setVolumeSource(std::function<std::vector<Volume>()> source)
{
    source_ = std::move(source);
}

void DriveChooser::refreshVolumes()
{
    if (!source_)
        return;
    std::vector<Volume> fresh = source_();
    const int shown = currentIndex();
    const bool hasShown = shown >= 0 && shown < static_cast<int>(volumes_.size());
    if (hasShown && std::none_of(fresh.begin(), fresh.end(),
                                 [&](const Volume& v) { return v.driveText == volumes_[shown].driveText; }))
        fresh.push_back(volumes_[shown]);
    const auto same = [](const Volume& a, const Volume& b) {
        return a.driveText == b.driveText && a.label == b.label;
    };
    if (std::equal(fresh.begin(), fresh.end(), volumes_.begin(), volumes_.end(), same))
        return;
    const QString drive = hasShown ? qstr(volumes_[shown].driveText) : QString();
    setVolumes(fresh);
    const QSignalBlocker block(this);
    for (int i = 0; i < static_cast<int>(volumes_.size()); ++i) {
        if (qstr(volumes_[i].driveText) == drive)
            setCurrentIndex(i);
    }
}

void DriveChooser::showPopup()
{
    refreshVolumes();
    QComboBox::showPopup();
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
