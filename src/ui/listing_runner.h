// Runs a listing off the window's thread: the folder read once (its
// sub-folders for the folder list, its files for the listing), filtered,
// sorted, written as text and loaded into the pane's document. One request
// at a time as far as the window can tell: a new request cancels the one in
// flight, whose result is then never delivered. The listings run on one
// long-lived thread; one held by a read that never ends (a dead network
// mount) is abandoned, owns all it touches, and another takes the next.
#pragma once

#include "core/listing_engine.h"
#include "core/listing_format.h"
#include "core/text_codec.h"
#include "core/tree_options.h"
#include "core/tree_reader.h"
#include "ui/folder_path.h"
#include "ui/pane_document.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sorvanta {

// What one run gives the window, all made on the worker so that the
// window's thread only hands it on.
struct ListingResult {
    std::uint64_t generation = 0;       // the request's: only the newest is ever applied
    bool complete = false;              // false: cancelled, or larger than memory; nothing listed
    bool folderRead = false;            // false: no folder asked for could be read
    FolderPath folder;                  // the folder read: the first of the request's that could be
    std::vector<FolderPath> subFolders; // its sub-folders in natural order, as the folder list shows them
    Listing listing;
    QByteArray utf8;       // the text, as the pane's document and the clipboard take it
    PaneDocument document; // not loaded where memory ran short: the pane loads it then
};

class ListingRunner : public QObject {
    Q_OBJECT
public:
    // `codec`: the code page of the system's reasons, shown for a sub-folder
    // that cannot be read.
    ListingRunner(const FolderReader& reader, const EntryFactSource& facts, const TreeReader& tree,
                  const TextCodec& codec, QObject* parent = nullptr);
    ~ListingRunner() override;

    // Starts listing the first of `folders` that can be read (the rest are
    // where to fall back to: a folder's ancestors, nearest first), with the
    // options of `request`; its text is loaded into `document`. Cancels the
    // request in flight. Returns the new request's generation.
    std::uint64_t start(std::vector<FolderPath> folders, ListingRequest request,
                        PaneDocument document = PaneDocument());
    // Starts only the read of `folders`, before the listing's options are
    // known: the next start() of the same folders lists from it, any other
    // cancels it. Not running() until then.
    std::uint64_t startRead(std::vector<FolderPath> folders);
    // Waits on the calling thread for the request started last, calling
    // `meanwhile` every few milliseconds. Its result, unless its folder was
    // still being read after `readWait`: a folder read is what may take a
    // file system's time; sorting and writing the text is sure to end soon.
    std::optional<ListingResult> waitFor(std::chrono::milliseconds readWait,
                                         const std::function<void()>& meanwhile);
    // Stops the request in flight; nothing is delivered for it.
    void cancel();
    // The format of the listings started from now on (書式); plain by default.
    void setFormat(ListingFormat format) { format_ = std::move(format); }
    // How far the listings started from now on go down into sub-folders.
    void setTree(TreeOptions tree) { tree_ = std::move(tree); }

    bool running() const { return static_cast<bool>(job_); }
    // Entries the request in flight has seen so far.
    std::size_t entriesSoFar() const;
    // Folders a walk down sub-folders has read so far; 0 for a flat read.
    std::size_t foldersSoFar() const;

signals:
    // The request started last has ended on its own, later than a wait.
    void finished(const std::shared_ptr<ListingResult>& result);

private:
    struct Job;
    struct Worker;
    void deliver(const std::shared_ptr<Job>& job);
    // Gives the task to the worker, or to a new one where the worker is
    // still in a read.
    void hand(std::function<void()> task, std::shared_ptr<Job> job);

    const FolderReader& reader_;
    const EntryFactSource& facts_;
    const TreeReader& treeReader_;
    const TextCodec& codec_;
    std::shared_ptr<Job> job_;
    std::shared_ptr<Job> early_; // started by startRead, not yet given its inputs
    std::shared_ptr<Worker> worker_;
    std::uint64_t generation_ = 0;
    ListingFormat format_;
    TreeOptions tree_;
};

} // namespace sorvanta
