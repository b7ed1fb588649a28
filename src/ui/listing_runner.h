// Runs the listing engine off the window's thread, one request at a time as
// far as the window can tell: a new request cancels the one in flight, whose
// result is then never delivered. A read that never ends (a dead network
// mount) is abandoned; its thread owns all it touches.
#pragma once

#include "core/listing_engine.h"
#include "ui/pane_document.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sorvanta {

// What one run gives the window: the listing, its text, and the text loaded
// into the pane's document, all made on the worker so that the window's
// thread only hands them on.
struct ListingResult {
    bool complete = false; // false: cancelled, or larger than memory; nothing listed
    Listing listing;
    QString text;
    PaneDocument document; // not loaded where memory ran short: the pane loads it then
};

class ListingRunner : public QObject {
    Q_OBJECT
public:
    explicit ListingRunner(const Platform& platform, QObject* parent = nullptr);
    ~ListingRunner() override;

    // Starts the request, cancelling the one in flight; its text is loaded
    // into `document`.
    void start(ListingRequest request, PaneDocument document = PaneDocument());
    // Waits on the calling thread for the request started last, calling
    // `meanwhile` every few milliseconds. Its result, unless its folder was
    // still being read after `readWait`: a folder read is what may take a
    // file system's time; sorting and writing the text is sure to end soon.
    std::optional<ListingResult> waitFor(std::chrono::milliseconds readWait,
                                         const std::function<void()>& meanwhile);
    // Stops the request in flight; nothing is delivered for it.
    void cancel();

    bool running() const { return static_cast<bool>(job_); }
    // Entries the request in flight has seen so far.
    std::size_t entriesSoFar() const;

signals:
    // The request started last has ended on its own, later than a wait.
    void finished(const std::shared_ptr<ListingResult>& result);

private:
    struct Job;
    void deliver(const std::shared_ptr<Job>& job);

    const Platform& platform_;
    std::shared_ptr<Job> job_;
};

} // namespace sorvanta
