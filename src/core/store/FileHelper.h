// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where the stored exam files and the exam images lie, and how their paths are formed.
//   exam root:  applicationSupportDirectory()/axodata
//   image root: applicationSupportDirectory()/axodata/imgs, one directory per unique code
// A unique code or an image name that could lead out of its directory never forms a path.
class FileHelper
{
public:
    FileHelper() = delete;

    static QString AxoFilePath();
    static QString AxoImgsFilePath();

    // Deletes the file at path when there is one; empty text, nothing there or a directory there
    // does nothing. Throws StoreError (with the system's reason) when the file cannot be deleted.
    static void DeleteFile(const QString &path);

    // A unique code names one directory right below the image root: not empty, not "." or
    // "..", without "/", "\" or ":".
    static bool isSafeUniqueCode(const QString &code);
    // Why the import refuses a non-empty unique code as the name of the exam's picture folder,
    // or empty when it takes it.
    static QString uniqueCodeProblem(const QString &code);
    // An image name names a file inside the exam's image directory: not empty, not absolute,
    // no drive prefix, no ".." component ("/" and "\" both separate components).
    static bool isSafeImageName(const QString &name);
    // The parts of an image name between its separators, "/" and "\\" alike.
    static QStringList nameSegments(const QString &name, Qt::SplitBehavior behavior = Qt::KeepEmptyParts);

    // The image directory of an exam, or none for an unsafe code.
    static std::optional<QString> examImageDirectory(const QString &uniqueCode);
    // The stored name of an image entry: ".jpg" appended unless it ends in ".jpg" in any case.
    static QString imageFileName(const QString &entry);
    // imageDirectory/imageFileName(entry), or none for an unsafe entry.
    static std::optional<QString> imageFilePath(const QString &imageDirectory, const QString &entry);

    // True when path names an entry directly inside directory (after resolving "." and "..",
    // and symbolic links of the directories that exist), and is not itself a symbolic link.
    static bool isDirectlyInside(const QString &path, const QString &directory);
};
