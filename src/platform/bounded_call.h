// A call that may block for good (a folder, a volume or a file on a network
// file system whose server is gone) is made on a thread of its own, and its
// caller waits for it only so long. Past that the thread is left to finish
// or hang by itself: it owns everything it touches, so it never reaches into
// state its caller has freed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace sorvanta {

// The longest wait for anything that may touch a remote file system.
inline constexpr std::chrono::milliseconds kRemoteCallBound{3000};

// Runs `call` (which must own what it uses: capture by value) and returns
// its result, or nothing when it has not returned within `bound`.
template <typename Call>
auto callWithin(std::chrono::milliseconds bound, Call call) -> std::optional<decltype(call())>
{
    using Result = decltype(call());
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, call = std::move(call)]() mutable {
        Result result = call();
        const std::lock_guard lock(shared->mutex);
        shared->result.emplace(std::move(result));
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (!shared->done.wait_for(lock, bound, [&] { return shared->result.has_value(); }))
        return std::nullopt;
    return std::move(shared->result);
}

} // namespace sorvanta
