// Tells when the system's mount table changes: a USB stick or a network share
// mounted or unmounted while the program runs. On Linux the kernel marks
// /proc/self/mounts as exceptional on every change (a file watcher sees
// nothing on procfs); elsewhere nothing is watched and the drive chooser
// still reads the volumes afresh each time it opens.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace sorvanta {

class MountTableWatcher : public QObject {
    Q_OBJECT
public:
    explicit MountTableWatcher(QObject* parent = nullptr);
    ~MountTableWatcher() override;

signals:
    void changed();

private:
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace sorvanta
