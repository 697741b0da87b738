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

    // Forgets every entry; for tests, which start each case as a fresh process.
    static void reset();

private:
    static inline QHash<QString, bool> s_known;
};
