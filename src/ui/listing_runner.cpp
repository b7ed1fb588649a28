#include "ui/listing_runner.h"

#include "core/listing_text.h"
#include "core/natural_sort.h"
#include "core/tree_walk.h"
#include "platform/qt/qt_text.h"

#include <QMetaObject>

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace sorvanta {

namespace {

// What a listing needs beside its folders.
struct Inputs {
    ListingRequest request;
    PaneDocument document;
    ListingFormat format;
};

} // namespace

struct ListingRunner::Job {
    ReadProgress progress;
    std::mutex mutex;
    std::condition_variable done;
    std::condition_variable given;         // the inputs are given, or the job is cancelled
    std::optional<Inputs> inputs;          // set once, under the mutex
    std::shared_ptr<ListingResult> result; // set once, under the mutex
    ListingRunner* owner = nullptr;        // cleared under the mutex when the runner goes
    std::uint64_t generation = 0;
    std::vector<FolderPath> folders; // those of a read started before its inputs
    TreeOptions tree;                // and how far down it goes

    // The inputs once given; none where the job is cancelled first.
    std::optional<Inputs> awaitInputs()
    {
        std::unique_lock lock(mutex);
        given.wait(lock, [this] { return inputs || progress.cancelled.load(); });
        if (progress.cancelled.load())
            return std::nullopt;
        return std::move(inputs);
    }
};

namespace {

// The listing in the user's format; sizes and times are asked here, on the
// worker, and only when the format needs them.
QString formattedText(ListingRequest request, const ListingFormat& format, ListingResult& result,
                      const FolderReader& reader, const EntryFactSource& facts)
{
    ListingRequest shape;
    shape.folder = request.folder;
    shape.nativeFolder = request.nativeFolder;
    shape.mode = request.mode;
    shape.options = request.options;
    result.listing = runListing(std::move(request), reader);
    return qstr(listingTextIn(shape, result.listing, format, facts));
}

// The listing down into sub-folders, in the plain format whatever the one
// chosen (書式 shows its choices waiting). The folder's own flat listing is made
// too, from the names already read, for the hidden file list. The walk goes
// on from the folder's read already made; its sub-folders' reads are still
// to come, so the worker counts as in a read until it ends: a request made
// meanwhile goes to a new worker if this one is held by a dead mount.
QString treeText(ListingRequest request, TreeFolderRead topRead, const TreeOptions& tree,
                 ListingResult& result, const FolderReader& reader, const TreeReader& treeReader,
                 const TextCodec& codec, ReadProgress& progress)
{
    ListingRequest shape;
    shape.folder = request.folder;
    shape.nativeFolder = request.nativeFolder;
    shape.mode = request.mode;
    shape.filePatterns = request.filePatterns;
    shape.options = request.options;
    result.listing = runListing(std::move(request), reader);
    const TreeListing listing = walkTree(shape, std::move(topRead), tree, treeReader, &progress);
    progress.folderRead.store(true);
    return qstr(listing.text(shape.folder, shape.mode, shape.options, codec));
}

// The folder's one read. Going down, it is the walk's own read, which the
// folder list and the flat listing take their names from too.
struct TopRead {
    FolderRead flat;
    TreeFolderRead tree; // read only when going down
};

TopRead readTop(const FolderPath& folder, bool down, const FolderReader& reader, const TreeReader& treeReader,
                ReadProgress& progress)
{
    const std::string native = folder.native().toStdString();
    if (!down)
        return {reader.readFolder(native, PatternList(), FolderParts::Both, &progress), {}};
    TopRead top;
    top.tree = treeReader.readTreeFolder(native, &progress);
    top.flat.read = top.tree.read;
    top.flat.reason = top.tree.reason;
    if (top.tree.read)
        top.flat.contents = flatContents(top.tree, PatternList());
    return top;
}

// The first folder that can be read, listed: everything the window shows of
// it, made here. The read may run ahead of the listing's inputs, which are
// awaited once it is done.
std::shared_ptr<ListingResult> listFirstReadable(const std::vector<FolderPath>& folders,
                                                 const std::function<std::optional<Inputs>()>& awaitInputs,
                                                 const TreeOptions& tree, const FolderReader& reader,
                                                 const EntryFactSource& facts, const TreeReader& treeReader,
                                                 const TextCodec& codec,
                                                 ReadProgress& progress)
{
    auto result = std::make_shared<ListingResult>();
    for (const FolderPath& folder : folders) {
        TopRead top = readTop(folder, tree.chosen(), reader, treeReader, progress);
        FolderRead& read = top.flat;
        if (!read.read) {
            if (progress.cancelled.load())
                return result;
            continue;
        }
        if (!tree.chosen())
            progress.folderRead.store(true);
        if (progress.cancelled.load())
            return result;
        std::optional<Inputs> inputs = awaitInputs();
        if (!inputs)
            return result;
        ListingRequest& request = inputs->request;
        PaneDocument& document = inputs->document;
        const ListingFormat& format = inputs->format;
        const char16_t sep = request.options.separator;
        result->folderRead = true;
        result->folder = folder;
        FolderContents& contents = read.contents;

        std::vector<FolderPath> subFolders;
        subFolders.reserve(contents.subFolders.size());
        for (const std::string& name : contents.subFolders)
            subFolders.push_back(folder.child(QByteArray::fromStdString(name), sep));
        std::vector<std::u16string> texts;
        texts.reserve(subFolders.size());
        for (const FolderPath& f : subFolders)
            texts.push_back(u16(f.text()));
        const std::vector<std::u16string_view> views(texts.begin(), texts.end());
        std::vector<std::u16string> sortedTexts;
        sortedTexts.reserve(texts.size());
        for (const std::uint32_t i : naturalSortOrder(views)) {
            result->subFolders.push_back(subFolders[i]);
            sortedTexts.push_back(std::move(texts[i]));
        }

        request.folder = u16(folder.text());
        request.nativeFolder = folder.native().toStdString();
        request.files = std::move(contents.files);
        if (request.mode == ListingMode::SubFolders)
            request.subFolders = std::move(sortedTexts);
        if (tree.chosen()) {
            result->utf8 = treeText(std::move(request), std::move(top.tree), tree, *result, reader, treeReader,
                                    codec, progress)
                               .toUtf8();
        } else if (!format.isPlain()) {
            result->utf8 = formattedText(std::move(request), format, *result, reader, facts).toUtf8();
        } else {
            result->listing = runListing(std::move(request), reader);
            const Listing& listing = result->listing;
            if (listing.writesFromBytes()) {
                // Written from the names' bytes, none decoded and encoded
                // back on its way, and never held as UTF-16 too.
                const Utf8Lines lines = listing.utf8Lines();
                // Room for the worst case, of which the pages not written
                // are never touched; the array keeps its room.
                result->utf8 = QByteArray(static_cast<qsizetype>(utf8ListingRoom(listing.files, lines)),
                                          Qt::Uninitialized);
                const char* end = writeUtf8Listing(result->utf8.data(), listing.files, lines);
                result->utf8.truncate(end - result->utf8.constData());
            } else {
                result->utf8 = qstr(listing.text()).toUtf8();
            }
        }
        if (document.load(result->utf8))
            result->document = std::move(document);
        result->complete = !progress.cancelled.load();
        return result;
    }
    // Nothing could be read: a whole result that lists nothing.
    progress.folderRead.store(true);
    if (!awaitInputs())
        return result;
    result->complete = !progress.cancelled.load();
    return result;
}

} // namespace

ListingRunner::ListingRunner(const FolderReader& reader, const EntryFactSource& facts, const TreeReader& tree,
                             const TextCodec& codec, QObject* parent)
    : QObject(parent), reader_(reader), facts_(facts), treeReader_(tree), codec_(codec)
{
}

// Runs one task at a time until it is told to close, then ends once idle.
// Every rebuild on this one thread reuses the memory the rebuild before it
// freed: a thread per rebuild took an allocator arena of its own each time,
// and the window grew by a listing with every option change.
struct ListingRunner::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> next;   // the task waiting, at most one
    std::shared_ptr<Job> nextJob; // its job
    std::shared_ptr<Job> running; // the job of the task under way
    bool closing = false;

    static void serve(const std::shared_ptr<Worker>& worker)
    {
        std::unique_lock lock(worker->mutex);
        for (;;) {
            worker->wake.wait(lock, [&] { return worker->next || worker->closing; });
            if (worker->closing)
                return;
            const std::function<void()> task = std::move(worker->next);
            worker->next = nullptr;
            worker->running = std::move(worker->nextJob);
            lock.unlock();
            task();
            lock.lock();
            worker->running.reset();
        }
    }

    // Ends the thread once its task is done; a task that waits is dropped.
    void close()
    {
        const std::lock_guard lock(mutex);
        closing = true;
        next = nullptr;
        nextJob.reset();
        wake.notify_all();
    }
};

ListingRunner::~ListingRunner()
{
    cancel();
    if (worker_)
        worker_->close();
}

std::uint64_t ListingRunner::startRead(std::vector<FolderPath> folders)
{
    cancel();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->generation = ++generation_;
    job->folders = folders;
    job->tree = tree_;
    early_ = job;
    const FolderReader* reader = &reader_;
    const EntryFactSource* facts = &facts_;
    const TreeReader* treeReader = &treeReader_;
    const TextCodec* codec = &codec_;
    auto task = [job, folders = std::move(folders), tree = tree_, reader, facts, treeReader, codec] {
        std::shared_ptr<ListingResult> result;
        try {
            result = listFirstReadable(
                folders, [&job] { return job->awaitInputs(); }, tree, *reader, *facts, *treeReader, *codec,
                job->progress);
        } catch (const std::bad_alloc&) {
            result = std::make_shared<ListingResult>();
        }
        result->generation = job->generation;
        const std::lock_guard lock(job->mutex);
        job->result = std::move(result);
        job->done.notify_all();
        if (job->owner) // queued: dropped by Qt if the runner is deleted first
            QMetaObject::invokeMethod(
                job->owner, [owner = job->owner, job] { owner->deliver(job); }, Qt::QueuedConnection);
    };
    hand(std::move(task), job);
    return job->generation;
}

std::uint64_t ListingRunner::start(std::vector<FolderPath> folders, ListingRequest request,
                                   PaneDocument document)
{
    // A read of these folders started ahead of its inputs is kept, not read
    // again.
    std::shared_ptr<Job> job =
        early_ && early_->folders == folders && early_->tree == tree_ ? std::move(early_) : nullptr;
    cancel();
    if (!job) {
        startRead(std::move(folders));
        job = std::move(early_);
    }
    job_ = job;
    {
        const std::lock_guard lock(job->mutex);
        // Held by the job: the request and the document move, never copy.
        job->inputs = Inputs{std::move(request), std::move(document), format_};
    }
    job->given.notify_all();
    return job->generation;
}

void ListingRunner::hand(std::function<void()> task, std::shared_ptr<Job> job)
{
    if (worker_) {
        std::unique_lock lock(worker_->mutex);
        // A worker still in a folder's read may be held there by a mount
        // that does not answer: it is left to end on its own, if ever. One
        // sorting or writing a cancelled listing ends soon; the task waits.
        const bool held = worker_->running && !worker_->running->progress.folderRead.load();
        if (!held) {
            worker_->next = std::move(task); // one waiting before it was cancelled: dropped
            worker_->nextJob = std::move(job);
            worker_->wake.notify_all();
            return;
        }
        lock.unlock();
        worker_->close();
    }
    worker_ = std::make_shared<Worker>();
    worker_->next = std::move(task);
    worker_->nextJob = std::move(job);
    std::thread([worker = worker_] { Worker::serve(worker); }).detach();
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
    for (std::shared_ptr<Job>* job : {&job_, &early_}) {
        if (!*job)
            continue;
        (*job)->progress.cancelled.store(true);
        {
            const std::lock_guard lock((*job)->mutex);
            (*job)->owner = nullptr;
        }
        (*job)->given.notify_all();
        job->reset();
    }
}

std::size_t ListingRunner::entriesSoFar() const
{
    return job_ ? job_->progress.entries.load(std::memory_order_relaxed) : 0;
}

std::size_t ListingRunner::foldersSoFar() const
{
    return job_ ? job_->progress.folders.load(std::memory_order_relaxed) : 0;
}

void ListingRunner::deliver(const std::shared_ptr<Job>& job)
{
    if (job != job_) // cancelled or taken while the delivery was queued
        return;
    job_.reset();
    emit finished(job->result);
}

} // namespace sorvanta
