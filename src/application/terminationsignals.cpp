/*
 * Carries a signal from its handler into Qt's event loop. The handler writes to a pipe, the
 * notifier wakes readSignal, and that emits received outside signal context. The pipe and saved
 * actions are file-wide, because a C handler gets no object pointer.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace
{

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int signalCount = int(std::size(handledSignals));

int pipeEnds[2] = {-1, -1};
struct sigaction previousActions[signalCount];
// True where previousActions[i] holds an action to put back; an ignored signal stays false and is
// never touched.
bool handled[signalCount] = {};

extern "C" void writeSignalNumber(int signalNumber)
{
    // Only what is safe in a signal handler: one write to a pipe that never blocks.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    // The interrupted code may be about to read errno, which write can change.
    errno = savedErrno;
}

void closePipe()
{
    for (int &end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // With a pipe already open, pipe2 is not called and this object stays without a notifier, so
    // its destructor leaves the first object's pipe alone.
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (pipeEnds[0] < 0)
            qWarning("The signals that end the program can't be handled: %s", std::strerror(errno));
        return;
    }
    struct sigaction action {
    };
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < signalCount; ++i) {
        struct sigaction current {
        };
        // A signal ignored when the program started (nohup) stays ignored.
        if (::sigaction(handledSignals[i], nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        handled[i] = ::sigaction(handledSignals[i], &action, &previousActions[i]) == 0;
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // Handlers go back before the pipe closes, or a late signal would write to a closed
    // descriptor.
    restoreHandlers();
    delete m_notifier;
    m_notifier = nullptr;
    closePipe();
}

void TerminationSignals::readSignal()
{
    unsigned char numbers[16];
    const ssize_t count = ::read(pipeEnds[0], numbers, sizeof(numbers));
    if (count <= 0)
        return;
    // The program is on its way out: a second signal ends it at once.
    restoreHandlers();
    m_notifier->setEnabled(false);
    // Up to 16 numbers may have queued up; the first one read is reported.
    emit received(numbers[0]);
}

void TerminationSignals::restoreHandlers()
{
    for (int i = 0; i < signalCount; ++i) {
        if (handled[i])
            ::sigaction(handledSignals[i], &previousActions[i], nullptr);
        handled[i] = false;
    }
}
