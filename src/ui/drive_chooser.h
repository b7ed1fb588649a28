// Drive1: the drive chooser. Its change event is the user's: every pick the
// user makes raises it, even of the drive already shown (on POSIX a folder
// click can cross into another volume while the chooser still shows the
// first, and the user must be able to go back). The program's own setting
// of the drive raises nothing. The volumes come quick from the mount table;
// their labels, which a dead mount may hold for its bound, come later.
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
    // whenever refreshVolumes() is called: a source that asks no volume
    // anything.
    void setVolumeSource(std::function<std::vector<Volume>()> source);
    // Where their labels come from, on a thread of its own: asked once now
    // and again whenever the volumes change.
    void setLabelSource(std::function<std::vector<Volume>()> source);
    // Labels asked for and not come yet.
    bool fetchingLabels() const { return fetchingLabels_; }
    // The label of a volume as it has come; its drive text until it has.
    QString labelOf(const QString& driveText) const;
    // Reads the volumes again without raising a change; the drive shown stays
    // shown, even when it is gone, so that picking it again recovers.
    void refreshVolumes();
    void showPopup() override;
    QString drive() const;
    // False when no volume has this drive text; the drive shown stays.
    bool setDrive(const QString& driveText);

signals:
    void change();
    void labelsArrived();

private:
    void fetchLabels();
    void showLabels(const std::vector<Volume>& labelled);
    QString captionFor(const Volume& v) const;

    std::vector<Volume> volumes_;
    std::function<std::vector<Volume>()> source_;
    std::function<std::vector<Volume>()> labelSource_;
    std::vector<Volume> labels_;
    bool fetchingLabels_ = false;
    bool fetchAgain_ = false;
};

} // namespace sorvanta
