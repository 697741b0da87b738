// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// File steps of the store that either happen whole or fail with the system's reason and the path
// ("cannot write /x/axodata/exam.axo: No space left on device"). Every failure throws StoreError.
class StoreFiles
{
public:
    StoreFiles() = delete;

    // The system's text of an error number (strerror).
    static QString errorText(int error);

    // Creates directory with its missing parents; fails when something else is in the way.
    static void makeDirectories(const QString &directory);
    // Writes bytes to a new file at path (which must not exist yet) and flushes them to disk; on
    // failure nothing is left at path.
    static void writeNewFile(const QString &path, const QByteArray &bytes);
    // Gives `from` the additional name `to` unless something is already there: false then.
    static bool linkWithoutReplacing(const QString &from, const QString &to);
    // Renames from to to, replacing a file at to.
    static void rename(const QString &from, const QString &to);
    // Swaps the entries at a and b in one step (both must exist); false when the file system
    // cannot, so that the caller falls back to two renames. Throws StoreError on other failures.
    static bool exchange(const QString &a, const QString &b);
    // Removes a file (or a symbolic link, not what it leads to); nothing there is no error.
    static void removeFile(const QString &path);
    // Removes a directory with everything in it, without following symbolic links; nothing there
    // is no error.
    static void removeTree(const QString &path);
    // A new, empty directory inside parent named prefix followed by random characters.
    static QString makeUniqueDirectory(const QString &parent, const QString &prefix);
    // A name inside parent, prefix followed by random characters and suffix, where nothing is yet.
    static QString unusedName(const QString &parent, const QString &prefix, const QString &suffix);
};
