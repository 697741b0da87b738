// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (logout, shutdown, Ctrl+C in a terminal) as a request to close
// instead of the end of the process: the handler only writes the signal's number into a pipe,
// whose reading end the event loop watches, and quitRequested follows there. One at a time; the
// signals are taken back by the destructor.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // Whether the handlers are in place (false when the pipe could not be made).
    bool isListening() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
