/*
 * Reads the type groups' additions from the settings folder, either at once or on a detached
 * thread. The thread and its TypeGroupRead meet only in Shared, whose mutex guards both the result
 * and the notice. Whichever comes second, the end of the read or whenRead(), posts the callback.
 */
#include "platform/qt/type_group_source.h"

#include "core/path_functions.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"

#include <QMetaObject>

#include <mutex>
#include <thread>

namespace sorvanta {

namespace {

std::string typeGroupFilePath(const Platform& platform)
{
    const QString path = qstr(
        joinPath(platform.locations.settingsFolder(), kTypeGroupFileName, platform.locations.separator()));
    return nativePathBytes(path).toStdString();
}

TypeGroupAdditions readTypeGroupFileAt(const FileStore& files, const std::string& nativePath)
{
    // One byte past the limit tells a longer file from one that just fits.
    std::optional<std::string> bytes = files.readStart(nativePath, kTypeGroupFileReadLimit + 1);
    if (!bytes)
        return {};
    if (bytes->size() > kTypeGroupFileReadLimit) {
        // Cuts back to the last whole line. With a limit of 10, "ab\ncd\nefghi" has its last line
        // end at 5 and keeps 6 bytes; with no line end nothing is kept.
        const std::size_t lastEnd = bytes->find_last_of("\r\n", kTypeGroupFileReadLimit - 1);
        bytes->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return readTypeGroupFile(*bytes);
}

} // namespace

TypeGroupAdditions readTypeGroupAdditions(const Platform& platform)
{
    return readTypeGroupFileAt(platform.files, typeGroupFilePath(platform));
}

struct TypeGroupRead::Shared {
    mutable std::mutex mutex;
    std::optional<TypeGroupAdditions> additions;
    std::function<void(const TypeGroupAdditions&)> notice; // set while someone waits
};

TypeGroupRead::TypeGroupRead() : shared_(std::make_shared<Shared>())
{
    shared_->additions.emplace();
}

TypeGroupRead::TypeGroupRead(const Platform& platform) : shared_(std::make_shared<Shared>())
{
    // The path is worked out on the caller's thread; only the file read runs on the new one, which
    // keeps Shared alive by its own pointer.
    std::thread([shared = shared_, &files = platform.files, path = typeGroupFilePath(platform)] {
        TypeGroupAdditions additions = readTypeGroupFileAt(files, path);
        // Taken after the read, so a slow file never blocks additions() or the destructor.
        const std::lock_guard lock(shared->mutex);
        shared->additions = std::move(additions);
        if (shared->notice)
            shared->notice(*shared->additions);
        shared->notice = nullptr;
    }).detach();
}

TypeGroupRead::~TypeGroupRead()
{
    stopNotice();
}

TypeGroupRead& TypeGroupRead::operator=(TypeGroupRead&& other) noexcept
{
    // The old read may still be running and must not call back for an object that now stands for
    // another.
    stopNotice();
    shared_ = std::move(other.shared_);
    return *this;
}

void TypeGroupRead::stopNotice()
{
    // Null once moved from.
    if (!shared_)
        return;
    const std::lock_guard lock(shared_->mutex);
    shared_->notice = nullptr;
}

std::optional<TypeGroupAdditions> TypeGroupRead::additions() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->additions;
}

void TypeGroupRead::whenRead(QObject* context, std::function<void(const TypeGroupAdditions&)> then)
{
    // Posted while `context` is alive (its owner stops the notice under the
    // same lock before it goes); Qt drops what is posted to an object that
    // is destroyed before it runs.
    auto notice = [context, then = std::move(then)](const TypeGroupAdditions& additions) {
        // Queued even on the same thread, so `then` runs after the lock is released and may call
        // additions().
        QMetaObject::invokeMethod(
            context, [then, additions] { then(additions); }, Qt::QueuedConnection);
    };
    // Held over both test and store, or a read ending in between would leave the notice uncalled.
    const std::lock_guard lock(shared_->mutex);
    if (shared_->additions)
        notice(*shared_->additions);
    else
        shared_->notice = std::move(notice);
}

} // namespace sorvanta
