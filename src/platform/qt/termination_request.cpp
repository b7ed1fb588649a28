/*
 * Turns signals into a Qt signal through a process-wide pipe: the handler writes a byte, and a
 * notifier on the read end drains it and emits.
 */
#include "platform/qt/termination_request.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace sorvanta {

namespace {

// Read end, then write end; -1 in the read end means no pipe yet, which lets a repeated call or a
// failed pipe be told apart.
int wakeFds[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFds[1], &byte, 1);
}

} // namespace

void catchTerminationSignals()
{
    if (wakeFds[0] >= 0 || ::pipe(wakeFds) != 0)
        return;
    // Set before the handlers are installed. Non-blocking keeps a full pipe from stalling the
    // handler and lets the drain loop end once the pipe is empty.
    for (int fd : wakeFds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TerminationRequest::TerminationRequest(QObject* parent) : QObject(parent)
{
    catchTerminationSignals();
    if (wakeFds[0] < 0)
        return;
    notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Emptied before emitting, so three signals waiting here give one requested().
        while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        emit requested();
    });
}

void TerminationRequest::listen()
{
    if (notifier_)
        notifier_->setEnabled(true);
}

} // namespace sorvanta
