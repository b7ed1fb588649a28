#include "platform/qt/posix_platform.h"

#include "core/installed_location.h"
#include "core/settings_codec.h"
#include "core/utf.h"
#include "platform/bounded_call.h"
#include "platform/posix_volumes.h"
#include "platform/qt/mount_table_watcher.h"
#include "platform/start_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace sorvanta {

namespace {

std::u16string toU16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
}

QString toQ(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Mount points that belong to the system, not to the user's files. udisks
// mounts the user's media under /run/media, which stays.
bool isSystemMountPoint(const QString& root)
{
    for (const char* top : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot/efi"}) {
        const QString t = QString::fromLatin1(top);
        if (root == t || root.startsWith(t + u'/'))
            return !root.startsWith(QStringLiteral("/run/media/"));
    }
    return false;
}

struct MountedVolume {
    QString root, label;
};

bool isUserVolume(const QString& root, const QByteArray& type)
{
    return !isPseudoFileSystem(type.toStdString()) && !isSystemMountPoint(root);
}

std::vector<MountedVolume> sortedByRoot(std::vector<MountedVolume> volumes)
{
    std::sort(volumes.begin(), volumes.end(),
              [](const MountedVolume& a, const MountedVolume& b) { return a.root < b.root; });
    return volumes;
}

// With their labels, which QStorageInfo asks every mount for.
std::vector<MountedVolume> labelledUserVolumes()
{
    std::vector<MountedVolume> result;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !isUserVolume(info.rootPath(), info.fileSystemType()))
            continue;
        result.push_back({info.rootPath(), info.name().isEmpty() ? info.rootPath() : info.name()});
    }
    return sortedByRoot(std::move(result));
}

// From the mount table alone, which asks no mount anything: each labelled by
// its path.
std::vector<MountedVolume> unlabelledUserVolumes()
{
    std::vector<MountedVolume> result;
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        QByteArray root = fields[1];
        for (qsizetype at = root.indexOf('\\'); at >= 0 && at + 3 < root.size();
             at = root.indexOf('\\', at + 1))
            root.replace(at, 4, QByteArray(1, static_cast<char>(root.mid(at + 1, 3).toInt(nullptr, 8))));
        const QString path = QFile::decodeName(root);
        if (isUserVolume(path, fields[2]))
            result.push_back({path, path});
    }
    return sortedByRoot(std::move(result));
}

// Asking a mount for its label waits on its server. While one has not
// answered within the bound, the volumes come from the mount table, so the
// drive chooser still lists them all and nothing waits on that mount again.
std::vector<MountedVolume> userVolumes(const std::shared_ptr<std::atomic<bool>>& stillWaiting)
{
    if (stillWaiting->exchange(true))
        return unlabelledUserVolumes();
    auto labelled = callWithin(kRemoteCallBound, [waiting = stillWaiting] {
        auto volumes = labelledUserVolumes();
        waiting->store(false);
        return volumes;
    });
    if (labelled)
        return std::move(*labelled);
    return unlabelledUserVolumes();
}

// The mounted volumes, then the removable drives that hold no medium, each
// named by its device node.
std::vector<Volume> withEmptyDevices(const std::vector<MountedVolume>& mounted, const std::string& sysfsRoot)
{
    std::vector<Volume> result;
    for (const MountedVolume& v : mounted)
        result.push_back({toU16(v.root), toU16(v.label)});
    for (const std::string& device : emptyRemovableDevices(sysfsRoot)) {
        const std::u16string node = utf8ToUtf16(device);
        result.push_back({node, node});
    }
    return result;
}

} // namespace

PosixPlatform::PosixPlatform(std::string sysfsRoot) : sysfsRoot_(std::move(sysfsRoot)) {}

std::vector<Volume> PosixPlatform::volumes() const
{
    return withEmptyDevices(userVolumes(stillWaiting_), sysfsRoot_);
}

std::vector<Volume> PosixPlatform::volumeRoots() const
{
    return withEmptyDevices(unlabelledUserVolumes(), sysfsRoot_);
}

std::u16string PosixPlatform::driveOf(std::u16string_view path) const
{
    // Only mounted volumes hold paths: the empty devices need not be looked
    // up, and the mount table alone knows where each is mounted.
    std::vector<std::u16string> roots;
    for (const MountedVolume& v : unlabelledUserVolumes())
        roots.push_back(toU16(v.root));
    return volumeRootOf(path, roots);
}

DriveKind PosixPlatform::driveKind(std::u16string_view driveText) const
{
    QString device = toQ(driveText);
    if (!device.startsWith(QStringLiteral("/dev/")))
        device = callWithin(kRemoteCallBound, [root = toQ(driveText)] {
                     return QString::fromLocal8Bit(QStorageInfo(root).device());
                 }).value_or(QString());
    if (!device.startsWith(QStringLiteral("/dev/")))
        return DriveKind::Fixed; // a network or memory file system: no message
    return sysfsDriveKind(sysfsRoot_, device.toStdString());
}

namespace {

class MountTableWatch : public VolumeWatch {
public:
    explicit MountTableWatch(std::function<void()> changed)
    {
        QObject::connect(&watcher_, &MountTableWatcher::changed, &watcher_, std::move(changed));
    }

private:
    MountTableWatcher watcher_;
};

} // namespace

std::unique_ptr<VolumeWatch> PosixPlatform::watchVolumes(std::function<void()> changed) const
{
    return std::make_unique<MountTableWatch>(std::move(changed));
}

std::u16string PosixPlatform::programFolder() const
{
    // The kernel's own link to the running program, read without Qt's
    // application object: the start-up finds its settings before the
    // application connects to the display. A program replaced while it
    // runs is linked as "name (deleted)", its folder the same.
    std::array<char, PATH_MAX> link{};
    const ssize_t n = ::readlink("/proc/self/exe", link.data(), link.size());
    if (n > 0 && n < static_cast<ssize_t>(link.size()) && link[0] == '/') {
        const std::string_view file(link.data(), static_cast<std::size_t>(n));
        const std::size_t slash = file.rfind('/');
        return toU16(
            QFile::decodeName(QByteArray(file.data(), static_cast<qsizetype>(slash == 0 ? 1 : slash))));
    }
    // Without /proc only the application knows; before it, no folder.
    return QCoreApplication::instance() ? toU16(QCoreApplication::applicationDirPath()) : std::u16string();
}

std::u16string PosixPlatform::settingsFolder() const
{
    const std::u16string folder = programFolder();
    const QString beside = toQ(folder) + u'/' + toQ(kSettingsFileName);
    if (QFileInfo::exists(beside) ||
        !isInstalledLocation(folder, [](std::u16string_view path) { return QFileInfo::exists(toQ(path)); }))
        return folder;
    return toU16(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

std::string PosixPlatform::startFolder() const
{
    return sorvanta::startFolder();
}

std::string PosixPlatform::encodeText(std::u16string_view text) const
{
    return utf16ToUtf8(text);
}

std::u16string PosixPlatform::decodeText(std::string_view bytes) const
{
    return utf8ToUtf16(bytes);
}

} // namespace sorvanta
