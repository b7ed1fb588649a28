// The system asking the program to end (SIGTERM, or SIGHUP as the terminal or
// session goes), turned into a signal of the event loop, so that the window
// closes and saves its settings as when the user closes it. The handler only
// writes a byte into a pipe; everything else runs in the event loop.
//
// A request that comes before listen() waits in the pipe: the window's
// constructor turns events while it waits for a listing, and a request taken
// there, before anything is connected, would be lost and the program never
// end.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace sorvanta {

// Sets the process's handlers of these signals, once: from then on a request
// waits in the pipe. Needs no application object, so that one made while
// the start-up reads its settings is kept too.
void catchTerminationSignals();

class TerminationRequest : public QObject {
    Q_OBJECT
public:
    // One object a program: it takes the requests of the handlers (set now
    // if they were not yet).
    explicit TerminationRequest(QObject* parent = nullptr);
    // From now on a request, one already made too, is emitted from the event
    // loop.
    void listen();

signals:
    void requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace sorvanta
