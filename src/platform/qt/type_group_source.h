// The type groups' additions as the program finds them at start: 表示拡張子.ini
// in the folder of 設定.ini.
#pragma once

#include "core/platform.h"
#include "core/type_group_file.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace sorvanta {

// None when the file is missing or cannot be read. Of a file longer than
// kTypeGroupFileReadLimit, the lines that end within it.
TypeGroupAdditions readTypeGroupAdditions(const Platform& platform);

// The same read on a thread of its own, begun with the start-up's other
// settings: the settings folder may be on a mount that does not answer, and
// the window waits for no file system. A read that never ends holds only
// what it shares with this object; the platform outlives it, as it does
// every listing's read.
class TypeGroupRead {
public:
    // Nothing to read: the groups are their own.
    TypeGroupRead();
    explicit TypeGroupRead(const Platform& platform);
    // What waits for the read is not called once this object is gone.
    ~TypeGroupRead();
    TypeGroupRead(TypeGroupRead&&) noexcept = default;
    TypeGroupRead& operator=(TypeGroupRead&& other) noexcept;

    // The additions, once the read has ended.
    std::optional<TypeGroupAdditions> additions() const;
    // Calls `then` on `context`'s thread with the additions once the read
    // ends (soon after this returns if it has), unless this object is gone
    // first. `context` owns this object, or outlives it.
    void whenRead(QObject* context, std::function<void(const TypeGroupAdditions&)> then);

private:
    struct Shared;
    void stopNotice();
    std::shared_ptr<Shared> shared_;
};

} // namespace sorvanta
