// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The designer's working state, kept in a file of its own under the data directory while a
// document has unsaved changes, so that a crash or a kill loses at most what was typed since
// the last keep. Each document has one file (named after its path; a new document after the
// process); a clean close or a save removes it.
class DesignRecovery
{
public:
    struct Kept
    {
        QString file;         // the recovery file itself
        QString documentPath; // empty for a document never saved
        QString pictureFolder;
        QDateTime keptAt;
        Exam exam;
    };

    // documentPath may be empty (a new document).
    explicit DesignRecovery(QString documentPath = {});

    void setDocumentPath(const QString &documentPath);
    // Writes the state whole or not at all. Empty on success, else the reason.
    QString keep(const Exam &exam, const QString &pictureFolder) const;
    void discard() const;
    QString file() const { return m_file; }

    // What earlier sessions left behind, newest first. Unreadable files are skipped.
    static QList<Kept> leftBehind();
    static QString folder();

private:
    QString m_documentPath;
    QString m_file;
};
