// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/PendingSwaps.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files of one import, prepared beside the exam's current ones and swapped in at the end, so
// that a failure before the swap leaves the current copy and images exactly as they were:
//   - the copy is written under a temporary name in the exam root;
//   - the images go to a staging directory in the image root;
//   - the swap puts the new copy and image directory in their places, each in one step where
//     the file system can (a rename over the former copy, kept under a second name; an exchange
//     of the two directories), so that a process killed at any moment leaves a whole copy and
//     a whole set of pictures at the exam's paths; undo() reverses it, finish() removes the
//     former files.
// The names carry a digest of the unique code, so that leftovers of an import of this exam that
// was killed can be found and removed by the next one (under the exam's lock). Anything still
// staged when the object goes away is removed.
class ExamImportStaging
{
public:
    ExamImportStaging(QString examRoot, QString imageRoot, QString uniqueCode);
    ~ExamImportStaging();
    ExamImportStaging(const ExamImportStaging &) = delete;
    ExamImportStaging &operator=(const ExamImportStaging &) = delete;

    // Puts back the former files of an interrupted swap of this exam (PendingSwaps), then removes
    // what interrupted imports of it left in the two roots: no row can own those any more.
    // Throws StoreError when the former files cannot be put back (nothing is removed then).
    void sweepLeftovers() const;
    // Creates the staging directory. Throws StoreError.
    void prepareImageDirectory();
    // Writes the copy under its temporary name, flushed to disk. Throws StoreError.
    void writeCopy(const QByteArray &bytes);

    QString stagedImageDirectory() const { return m_stagedImages; }
    // The exam's image directory: the image root joined with the unique code.
    QString imageDirectory() const;

    // Puts the picture of each relative name (with "/" between directories) that is missing in
    // the staging directory there from the first of previousDirectories that holds it as a file
    // of its own; gives the names that were kept this way.
    QStringList keepPreviousPictures(const QStringList &relativeNames, const QStringList &previousDirectories) const;

    // The swap as PendingSwaps notes it before anything moves: the names the former copy and
    // pictures will take, and the identities that tell the sets apart. Call once the copy and
    // the pictures are staged; placeCopy and placeImages then use these names.
    PendingSwaps::Swap planSwap(const QString &oldCopyPath);

    // Moves the current copy at oldCopyPath aside (when it is a file directly in the exam root)
    // and puts the new copy under baseName, or, when that name is taken, "name (2).ext",
    // "name (3).ext", ...: a copy never replaces another exam's. Gives the path. Throws StoreError.
    QString placeCopy(const QString &baseName, const QString &oldCopyPath);
    // Moves the current image directory aside and the staged one into its place. Throws StoreError.
    void placeImages();
    // Reverses placeImages and placeCopy, as far as they went; false when a step failed (the
    // noted swap must then stay for the repair).
    bool undo();
    // Removes what the swap moved aside; a failure is only logged (the import is complete) and
    // gives false: the noted swap then stays for the next import or the repair.
    bool finish();

private:
    QString prefix(const char *kind) const;
    bool hasOwnCopy(const QString &oldCopyPath) const;
    // The planned name when it is still free, else a new one.
    QString asideName(const QString &planned, const QString &root, const QString &suffix) const;

    QString m_examRoot;
    QString m_imageRoot;
    QString m_uniqueCode;
    QString m_digest;

    QString m_stagedImages;     // staging directory, until placed
    bool m_imagesPlaced = false;
    QString m_movedImages;      // the former image directory, moved aside
    QString m_stagedCopy;       // the new copy under its temporary name, until placed
    QString m_placedCopy;       // where the new copy went
    QString m_oldCopyPath;      // where the former copy was
    QString m_movedCopy;        // the former copy, moved aside (or a second name of it)
    bool m_oldCopyStays = false;    // m_movedCopy is a second name; the former copy kept its own
    bool m_replacedOldCopy = false; // the new copy was renamed over the former one
    bool m_imagesExchanged = false; // placed by exchange; m_movedImages holds the former pictures
    QString m_plannedImagesAside;
    QString m_plannedCopyAside;
};
