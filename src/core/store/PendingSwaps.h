// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The journal of an import's swap, a table of our own ("pending_swaps"), so that a process killed
// while it puts an exam's new copy and pictures in place never costs the former ones. Before the
// import moves anything it notes, in a transaction of its own, where each set is to go, how to
// tell the sets apart (the identity of each folder and copy: they keep it when renamed) and the
// import time of the new row; the note is dropped once the former files are gone (or, after a
// failure, back). The exam's row decides what a note left by a killed process means: while it
// is the former row, recover() puts the former copy and pictures back, whatever the new ones look
// like; once it is the new row, the former files go. Every step of recover() can be run again
// after a kill.
class PendingSwaps
{
public:
    PendingSwaps() = delete;

    struct Swap
    {
        qint64 id = 0;
        QString uniqueCode;
        QString imageDirectory; // the exam's picture folder
        QString stagedImages;   // the new pictures, until placed
        QString imagesAside;    // the name the former pictures take when set aside
        QString formerImages;   // identity of the former picture folder; empty when there was none
        QString newImages;      // identity of the new picture folder
        QString copyPath;       // the former row's copy; empty when there was none
        QString copyAside;      // the name the former copy takes when set aside
        QString stagedCopy;     // the new copy, until placed
        QString newCopy;        // identity of the new copy
        qint64 newImportDate = 0; // exam_import_date of the new row
    };

    // Notes the swap in a transaction of its own and sets its id. Throws StoreError.
    static void note(Swap &swap);
    // Drops the note: once the former files are removed, or once the swap was undone.
    static void forget(qint64 id);
    // True when a swap of the exam is noted (its sets may be the row's).
    static bool pending(const QString &uniqueCode);
    // The unique codes of the exams with a noted swap.
    static QStringList notedExams();
    // Finishes every noted swap of the exam (the caller holds its lock): the former files go back
    // under the former row, or are removed under the new one; drops the notes. One line for each
    // swap. Throws StoreError when one cannot be finished: its note stays.
    static QStringList recover(const QString &uniqueCode);
    // recover() for every exam whose lock is free, when the library is opened. Does nothing on a
    // read-only library; failures are logged, never thrown.
    static void recoverAll();

    // The identity of the entry at path (device and inode, the entry itself, not what a link
    // leads to); empty when nothing is there.
    static QString identity(const QString &path);

    static const QString tableName;
};
