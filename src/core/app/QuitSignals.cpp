// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/QuitSignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns termination signals into a Qt signal by way of a pipe, since very little may be called
// inside a signal handler. The handler writes a byte, the notifier wakes the event loop, and
// readPipe() empties the pipe and emits. The pipe is global because a handler receives no object.
constexpr int quitSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2] = {-1, -1};

extern "C" void writeSignalNumber(int signalNumber)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request to close: the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    // Ends already open mean another instance is listening. Non-blocking ends keep the handler
    // from hanging on a full pipe and let the loop in readPipe() stop at an empty one.
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning().noquote() << "quit signals: no pipe; a signal ends the process at once";
        return;
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : quitSignalNumbers)
        ::sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // Without a notifier this object installed nothing, so another instance's handlers and pipe
    // stay untouched.
    if (!m_notifier)
        return;
    struct sigaction action = {};
    // Default handling returns before the pipe closes, so no later signal writes to a closed end.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : quitSignalNumbers)
        ::sigaction(number, &action, nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitSignals::readPipe()
{
    unsigned char byte = 0;
    int last = 0;
    // Signals that piled up give one request, carrying the last number: SIGHUP (1) then SIGTERM
    // (15) emits 15.
    while (::read(pipeEnds[0], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit quitRequested(last);
}
