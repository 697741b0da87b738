// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The journal of a deletion's files, a table of our own ("pending_removals"), so that a process
// killed while it deletes an exam leaves it listed with all its files or gone with all of them.
// Before the exam's rows are removed, each file or folder gets a row naming it and a hidden name
// beside it (".removing-..."), and is renamed to that name; the removal of the exam's rows is the
// moment that decides. While the exam is still listed its hidden entries are renamed back,
// once it is gone they are removed. recover() does this for rows a killed process left, when the
// library is opened.
class PendingRemovals
{
public:
    PendingRemovals() = delete;

    struct Entry
    {
        qint64 id = 0;
        QString path;
        QString hidden;
    };

    // Journals the paths (each a file directly inside the exam root or a folder directly inside
    // the image root) in a transaction of their own and renames them to their hidden names.
    // On failure the renamed ones are put back, the rows dropped, and StoreError is thrown.
    static QList<Entry> hide(const QString &uniqueCode, const QStringList &paths);
    // Puts hidden entries back under their names and drops their rows (after a failed removal of
    // the exam's rows); failures are logged, and recover() retries them.
    static void restore(const QList<Entry> &entries);
    // Removes a file, or a folder with everything in it (a link, not what it leads to); empty
    // text, or why not. Safe to run on a worker thread.
    static QString removeEntry(const QString &path);
    // Drops the row of an entry that is done.
    static void forget(qint64 id);
    // Finishes what rows left by a killed process describe, for the exams whose lock is free.
    // Rows naming a path outside the exam root and the image root are dropped untouched and logged.
    // Does nothing on a read-only library; failures are logged, never thrown.
    static void recover();

    static const QString tableName;
    static const QString hiddenPrefix;
};
