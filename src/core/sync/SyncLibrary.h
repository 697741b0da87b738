// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

// What sync keeps in the library, in tables of our own:
//   sync_owner   the one account whose runs this library sends (the first that turned sync on)
//   sync_queue   run codes changed here and not yet sent, filled by triggers on exam_history,
//                so that every save and deletion, by any program on the library, is queued
//                even offline; each entry carries when it was queued and a change number
//   sync_known   per run code, the version the server holds as far as this library knows
//                (the base of the next push of that run)
//   sync_cursor  how far this library has pulled the owner's changes
//   sync_computer  whether sync is turned off on this computer (the queue still fills, so
//                that what changed meanwhile goes out once it is on again) and when the last
//                sync ended well
// and an index of exam_history by run code (no column of that table changes).
// Every call works on DbHelper's open database and throws StoreError.
class SyncLibrary
{
public:
    SyncLibrary() = delete;

    // Makes the tables and the triggers when they are missing.
    static void ensureTables();
    // False before sync was turned on for this library (no tables made yet).
    static bool isSetUp();

    static std::optional<QString> owner();
    static void setOwner(const QString &emailKey);

    static qint64 cursor();
    static void setCursor(qint64 cursor);

    struct Queued
    {
        QString code;
        qint64 change = 0;   // rises with every queueing
        qint64 queuedAt = 0; // ms since the epoch
    };
    // The entries queued after a change number, oldest first.
    static QList<Queued> queued(qint64 afterChange, int limit);
    static std::optional<Queued> queuedRun(const QString &code);
    static qint64 queuedCount();
    // Takes the entry off the queue unless the run was queued again since (another change).
    static void unqueue(const Queued &entry);
    // Takes the run off the queue whatever its change (a pulled version replaced it).
    static void unqueueAll(const QString &code);
    // Queues every run in the library (the runs taken before sync was turned on).
    static qint64 queueAll();
    // How many runs the library holds.
    static qint64 libraryRunCount();

    static std::optional<QString> knownVersion(const QString &code);
    static void setKnownVersion(const QString &code, const QString &version);
    // Forgets which versions the server holds (it holds none now).
    static void forgetKnownVersions();

    // Turned off on this computer: nothing is sent or taken in until it is on again.
    static bool isTurnedOff();
    static void setTurnedOff(bool off);
    // When a sync last ended with everything sent and taken in (ms since the epoch).
    static std::optional<qint64> lastSynced();
    static void setLastSynced(qint64 msSinceEpoch);
};
