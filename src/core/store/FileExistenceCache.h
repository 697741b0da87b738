// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

// Whether a file exists, asked of the file system once per path text and process: the
// question views test their images while they are built, and are rebuilt often. Entries are
// never refreshed, so a file that appears later still counts as missing.
class FileExistenceCache
{
public:
    FileExistenceCache() = delete;

    static bool exists(const QString &file);

    // The existing file `name` below `directory`, or an empty text when there is none there.
    // Names are relative: "\" counts as "/", and a name that is absolute, carries a drive
    // prefix or a ".." segment, or leads out of the directory through a link, is never found.
    // Answered once per directory and name, like exists().
    static QString containedFile(const QString &directory, const QString &name);

    // Forgets every entry; for tests, which start each case as a fresh process.
    static void reset();

private:
    static inline QHash<QString, bool> s_known;
    static inline QHash<QString, QString> s_contained;
};
