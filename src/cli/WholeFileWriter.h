// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <initializer_list>

// Writes a file whole or not at all; "-" means standard output.
class WholeFileWriter
{
public:
    // Returns an empty text on success, else the reason.
    static QString write(const QString &path, const QByteArray &bytes);
    // The pieces one after the other, without joining them in memory first.
    static QString write(const QString &path, std::initializer_list<QByteArrayView> pieces);

    // A file written through device() as its bytes come, and in place only once committed (not
    // committed: nothing is written). Standard output gets them at the commit.
    explicit WholeFileWriter(const QString &path);
    // Empty on success, else the reason.
    QString open();
    QIODevice &device();
    QString commit();

private:
    bool toStandardOutput() const;

    QString m_path;
    QSaveFile m_file;
    QBuffer m_standardOutput;
};
