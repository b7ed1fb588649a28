#include "platform/qt/posix_platform.h"

#include "core/installed_location.h"
#include "core/layout_units.h"
#include "core/settings_codec.h"
#include "core/utf.h"
#include "platform/posix_volumes.h"
#include "platform/qt/qt_screens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <array>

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

std::vector<QStorageInfo> userVolumes()
{
    std::vector<QStorageInfo> result;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || isPseudoFileSystem(info.fileSystemType().toStdString()) ||
            isSystemMountPoint(info.rootPath()))
            continue;
        result.push_back(info);
    }
    std::sort(result.begin(), result.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    return result;
}

} // namespace

PosixPlatform::PosixPlatform(std::string sysfsRoot) : sysfsRoot_(std::move(sysfsRoot)) {}

std::vector<Volume> PosixPlatform::volumes() const
{
    std::vector<Volume> result;
    for (const QStorageInfo& info : userVolumes()) {
        const QString label = info.name().isEmpty() ? info.rootPath() : info.name();
        result.push_back({toU16(info.rootPath()), toU16(label)});
    }
    for (const std::string& device : emptyRemovableDevices(sysfsRoot_)) {
        const std::u16string node = utf8ToUtf16(device);
        result.push_back({node, node});
    }
    return result;
}

std::u16string PosixPlatform::driveOf(std::u16string_view path) const
{
    // Only mounted volumes hold paths: the empty devices need not be looked up.
    std::vector<std::u16string> roots;
    for (const QStorageInfo& info : userVolumes())
        roots.push_back(toU16(info.rootPath()));
    return volumeRootOf(path, roots);
}

int PosixPlatform::driveKind(std::u16string_view driveText) const
{
    QString device = toQ(driveText);
    if (!device.startsWith(QStringLiteral("/dev/")))
        device = QString::fromLocal8Bit(QStorageInfo(toQ(driveText)).device());
    if (!device.startsWith(QStringLiteral("/dev/")))
        return kDriveFixed; // a network or memory file system: no message
    return sysfsDriveKind(sysfsRoot_, device.toStdString());
}

std::u16string PosixPlatform::programFolder() const
{
    return toU16(QCoreApplication::applicationDirPath());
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

bool PosixPlatform::fileExists(std::u16string_view path) const
{
    return QFileInfo(toQ(path)).isFile();
}

ScreenSize PosixPlatform::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect g = screen->geometry();
    return {unitsFromPixels(g.width()), unitsFromPixels(g.height())};
}

std::vector<UnitRect> PosixPlatform::availableScreens() const
{
    return availableScreenAreas();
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
