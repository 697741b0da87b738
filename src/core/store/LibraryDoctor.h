// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

// Checks the library of the data directory for what a killed process, a full disk or a hand in
// the folders can leave, and with `repair` makes it consistent without deleting anything a user
// may want:
//   - the database failing SQLite's integrity check (named, not repaired);
//   - rows naming the layout of another data directory (a moved, copied or restored library):
//     rewritten to the current one, no file moved;
//   - rows that cannot be read, runs whose stored exam does not decode (named, kept); an exam
//     whose stored exam does not decode while its copy does, with the same unique code: the row
//     is restored from the copy;
//   - exam rows whose copy is missing, does not decode or holds another text than the row:
//     when an interrupted import's former copy (and pictures) are still set aside, they are put
//     back and what that import had placed goes to lost+found; otherwise the row is kept, named;
//   - copies and picture folders no row names: moved to "lost+found" in the data directory, into
//     a folder of this repair with a note of where each came from;
//   - staging entries left by imports that are no longer running: removed.
// Works under the lock of every exam concerned and the database's write lock, so no import or
// deletion runs meanwhile; a read-only library is refused with the store's usual message.
class LibraryDoctor
{
public:
    struct Finding
    {
        QString subject; // "exam AZ-900-u", "run 12 (exam AZ-900-u)", "file /x/axodata/a.axo", "database"
        QString problem;
        QString repair;  // what the repair did; empty when nothing (or not repairing)
        bool wholeLibrary = false; // about the library as a whole ("library moved from A to B")
    };

    // Throws StoreError when the library cannot be examined (no database, read-only, locked,
    // unreadable); a missing database is never created.
    static QCoro::Task<QList<Finding>> examine(bool repair);

    static QString lostAndFoundDirectory();
};
