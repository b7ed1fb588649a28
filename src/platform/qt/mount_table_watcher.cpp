/*
 * Keeps the mount table open for the object's lifetime and turns the kernel's mark into the
 * changed signal, after rereading the table. If opening fails, the object stays silent.
 */
#include "platform/qt/mount_table_watcher.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sorvanta {

MountTableWatcher::MountTableWatcher(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    fd_ = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // The mark stays until the table is read again from its start.
        char buffer[4096];
        ::lseek(fd_, 0, SEEK_SET);
        while (::read(fd_, buffer, sizeof buffer) > 0) {
        }
        emit changed();
    });
#endif
}

MountTableWatcher::~MountTableWatcher()
{
#ifdef Q_OS_LINUX
    // Deleted by hand because the QObject base would delete this child only after the descriptor
    // it watches was closed.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

} // namespace sorvanta
