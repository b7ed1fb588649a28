#include "ui/listing_runner.h"

#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace sorvanta {

struct ListingRunner::Job {
    ReadProgress progress;
    std::mutex mutex;
    std::condition_variable done;
    std::shared_ptr<ListingResult> result; // set once, under the mutex
    ListingRunner* owner = nullptr;        // cleared under the mutex when the runner goes
};

ListingRunner::ListingRunner(const Platform& platform, QObject* parent) : QObject(parent), platform_(platform)
{
}

ListingRunner::~ListingRunner()
{
    cancel();
}

void ListingRunner::start(ListingRequest request, PaneDocument document)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->owner = this;
    request.progress = &job->progress;
    job_ = job;
    const Platform* platform = &platform_;
    std::thread([job, request = std::move(request), document = std::move(document), platform]() mutable {
        auto result = std::make_shared<ListingResult>();
        try {
            result->listing = runListing(std::move(request), *platform);
            result->complete = !job->progress.cancelled.load();
            if (result->complete) {
                // Written straight into the QString the pane takes: a
                // million-line listing is not copied on its way.
                result->text =
                    QString(static_cast<qsizetype>(result->listing.textLength()), Qt::Uninitialized);
                result->listing.writeText(reinterpret_cast<char16_t*>(result->text.data()));
                if (document.load(result->text))
                    result->document = std::move(document);
            }
        } catch (const std::bad_alloc&) {
            result = std::make_shared<ListingResult>();
        }
        const std::lock_guard lock(job->mutex);
        job->result = std::move(result);
        job->done.notify_all();
        if (job->owner) // queued: dropped by Qt if the runner is deleted first
            QMetaObject::invokeMethod(
                job->owner, [owner = job->owner, job] { owner->deliver(job); }, Qt::QueuedConnection);
    }).detach();
}

std::optional<ListingResult> ListingRunner::waitFor(std::chrono::milliseconds readWait,
                                                    const std::function<void()>& meanwhile)
{
    const std::shared_ptr<Job> job = job_;
    if (!job)
        return std::nullopt;
    const auto giveUp = std::chrono::steady_clock::now() + readWait;
    std::unique_lock lock(job->mutex);
    job->owner = nullptr; // taken by this wait, not delivered behind its back
    // Short enough that the wait adds little to the handler's own block of
    // the window's thread before `meanwhile` first runs.
    constexpr std::chrono::milliseconds poll{5};
    while (!job->done.wait_for(lock, poll, [&] { return job->result != nullptr; })) {
        if (std::chrono::steady_clock::now() >= giveUp && !job->progress.folderRead.load()) {
            job->owner = this; // delivered when it ends
            return std::nullopt;
        }
        lock.unlock();
        meanwhile();
        if (job_ != job) // replaced by a request made meanwhile
            return std::nullopt;
        lock.lock();
    }
    const std::shared_ptr<ListingResult> result = job->result;
    lock.unlock();
    job_.reset();
    return std::move(*result);
}

void ListingRunner::cancel()
{
    if (!job_)
        return;
    job_->progress.cancelled.store(true);
    {
        const std::lock_guard lock(job_->mutex);
        job_->owner = nullptr;
    }
    job_.reset();
}

std::size_t ListingRunner::entriesSoFar() const
{
    return job_ ? job_->progress.entries.load(std::memory_order_relaxed) : 0;
}

void ListingRunner::deliver(const std::shared_ptr<Job>& job)
{
    if (job != job_) // cancelled or taken while the delivery was queued
        return;
    job_.reset();
    emit finished(job->result);
}

} // namespace sorvanta
