/*
 * Keeps one combo box entry for each element of volumes_, in the same order, so that an index
 * serves both. The volumes are read on the calling thread, the labels on a detached one whose
 * answer is queued back and rewrites the captions in place. One label read runs at a time; a
 * request made meanwhile is remembered in fetchAgain_ and started when the answer comes.
 */
#include "ui/drive_chooser.h"

#include "platform/qt/qt_text.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <thread>

namespace sorvanta {

DriveChooser::DriveChooser(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { emit change(); });
}

void DriveChooser::setVolumes(const std::vector<Volume>& volumes)
{
    // clear() and the first addItem() move the current index, which listeners must not take for a
    // change.
    const QSignalBlocker block(this);
    volumes_ = volumes;
    clear();
    for (const Volume& v : volumes_)
        addItem(captionFor(v));
}

QString DriveChooser::labelOf(const QString& driveText) const
{
    const std::u16string drive = u16(driveText);
    // Fetched labels win over those the volume list carried; a drive in neither gives its own text
    // back, which captionFor() reads as no label.
    for (const Volume& v : labels_) {
        if (v.driveText == drive)
            return qstr(v.label);
    }
    for (const Volume& v : volumes_) {
        if (v.driveText == drive)
            return qstr(v.label);
    }
    return driveText;
}

QString DriveChooser::captionFor(const Volume& v) const
{
    const QString root = qstr(v.driveText), label = labelOf(root);
    // "/" labelled "Data" becomes "/  [Data]".
    return label == root ? root : QStringLiteral("%1  [%2]").arg(root, label);
}

void DriveChooser::setLabelSource(std::function<std::vector<Volume>()> source)
{
    labelSource_ = std::move(source);
    fetchLabels();
}

void DriveChooser::fetchLabels()
{
    if (!labelSource_)
        return;
    if (fetchingLabels_) {
        fetchAgain_ = true;
        return;
    }
    fetchingLabels_ = true;
    // The thread owns its copy of the source; a chooser gone by the time it
    // answers is not reached.
    QPointer<DriveChooser> self(this);
    std::thread([self, source = labelSource_] {
        auto labelled = std::make_shared<std::vector<Volume>>(source());
        // Queued to qApp's thread, where the chooser lives, so it cannot be destroyed between the
        // test of self and the call.
        QMetaObject::invokeMethod(
            qApp,
            [self, labelled] {
                if (self)
                    self->showLabels(*labelled);
            },
            Qt::QueuedConnection);
    }).detach();
}

void DriveChooser::showLabels(const std::vector<Volume>& labelled)
{
    // Cleared before the repeat below, or fetchLabels() would only set fetchAgain_ again and start
    // nothing.
    fetchingLabels_ = false;
    labels_ = labelled;
    for (int i = 0; i < static_cast<int>(volumes_.size()); ++i)
        setItemText(i, captionFor(volumes_[i]));
    if (fetchAgain_) {
        fetchAgain_ = false;
        fetchLabels();
        return;
    }
    emit labelsArrived();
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
    // A shown drive that is gone goes to the end: A, B, C with B shown and A, C read gives A, C,
    // B. The next refresh builds the same list and stops at the comparison below.
    if (hasShown && std::none_of(fresh.begin(), fresh.end(),
                                 [&](const Volume& v) { return v.driveText == volumes_[shown].driveText; }))
        fresh.push_back(volumes_[shown]);
    const auto same = [](const Volume& a, const Volume& b) {
        return a.driveText == b.driveText && a.label == b.label;
    };
    if (std::equal(fresh.begin(), fresh.end(), volumes_.begin(), volumes_.end(), same))
        return;
    // Taken before setVolumes() replaces volumes_; the row may have moved, so it is found again by
    // its text.
    const QString drive = hasShown ? qstr(volumes_[shown].driveText) : QString();
    setVolumes(fresh);
    fetchLabels();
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
        const QSignalBlocker block(this);
        setCurrentIndex(i);
        return true;
    }
    return false;
}

} // namespace sorvanta
