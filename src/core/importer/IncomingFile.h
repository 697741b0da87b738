// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>

// The file of a download while it arrives: written beside its place and given the place's name
// only when complete, replacing a file there in one step; dropped, it leaves nothing behind.
// On Linux it is a file without a name in the place's directory (O_TMPFILE) written with plain
// system calls, since an import writes hundreds of them; where that is not possible, a hidden
// temporary file beside the place.
class IncomingFile
{
public:
    explicit IncomingFile(QString target);
    ~IncomingFile();

    IncomingFile(const IncomingFile &) = delete;
    IncomingFile &operator=(const IncomingFile &) = delete;

    // Empty text on success, else why the file could not be made.
    QString open();
    // False when the bytes could not be written; errorText() then says why.
    bool write(const char *data, qsizetype size);
    // Gives the file its place: empty text on success, else why not (the file is dropped).
    QString place();

    QString errorText() const { return m_error; }

private:
#ifdef Q_OS_LINUX
    QString placeUnnamed();
    void closeUnnamed();
    int m_descriptor = -1;
#endif
    QString placeTemporary();

    QString m_target;
    QString m_error;
    std::unique_ptr<QTemporaryFile> m_temporary;
};
