// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

// The channel "axoapp/file_open" between the program and its desktop host. The host side
// collects the exam files opened with the program (a second start hands its files over, see
// SingleInstanceHost); the program asks once, when it is ready, for the ones collected so far
// ("fileOpenReady") and from then on receives each new one as "onFileOpened".
class FileOpenChannel : public QObject
{
    Q_OBJECT
public:
    static FileOpenChannel &instance();

    // Host side: a file the user opened with the program. Kept until fileOpenReady, afterwards
    // sent at once.
    void deliver(const QString &path);
    // Host side: another start asked for the window.
    void requestRaise();

    // Program side: the paths collected so far; every later one arrives as onFileOpened.
    QStringList fileOpenReady();
    bool isReady() const { return m_ready; }

    // Back to the state at start: nothing collected, not ready.
    void reset();

signals:
    void onFileOpened(const QString &path);
    void raiseRequested();

private:
    FileOpenChannel() = default;

    QStringList m_collected;
    bool m_ready = false;
};
