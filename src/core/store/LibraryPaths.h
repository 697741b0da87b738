// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Where the paths the rows store are read. An import writes full paths (exam_filename,
// exam_imagepath of both tables); a data directory that was moved, copied to another folder or
// computer, or restored from a backup still names its former place. Every reader of a stored path
// (the program's runs and deletions, the command line, the doctor) goes through resolve().
//
// A stored path lies in a data directory's layout when it ends in "axodata/<copy>" or
// "axodata/imgs/<unique code>"; the part before is the data directory it was written in. When
// that is another data directory than the current one (after resolving symbolic links and ".."),
// the stored path is read at the same place in the current data directory.
class LibraryPaths
{
public:
    LibraryPaths() = delete;

    struct Place
    {
        QString dataDirectory; // as the stored path writes it
        QString inLayout;      // "axodata/exam.axo", "axodata/imgs/AZ-900" ("/" between)
    };

    // The path to read for a stored one:
    //   - not in the layout, or in the current data directory's: the stored path, unchanged;
    //   - in another data directory's layout: the same place in the current one, unless nothing
    //     is there while the stored path still exists (another library that holds it).
    static QString resolve(const QString &stored);

    // The data directory and the place in its layout of a stored path (Windows paths included);
    // none when the path is not in the layout.
    static std::optional<Place> placeOf(const QString &stored);
    // The stored path's place in the current data directory; none when it is not in the layout.
    static std::optional<QString> inCurrentLibrary(const QString &stored);
    // True when the stored path lies in the layout of another data directory than the current one.
    static bool isUnderAnotherRoot(const QString &stored);

    // What comparisons of paths use: absolute, "." and ".." removed, and the directory holding
    // the entry with its symbolic links resolved (the entry itself is not followed).
    static QString comparable(const QString &path);
    // True when something (a link included) is at path.
    static bool present(const QString &path);
};
