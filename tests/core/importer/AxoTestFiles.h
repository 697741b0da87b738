// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Exam files for the import tests, encrypted with the exam key setting's default.
class AxoTestFiles
{
public:
    // The AXO text of plain (the decrypted content may be anything).
    static QByteArray axoText(const QByteArray &plain, const QByteArray &key = QByteArray());
    // A small exam document: title, code, version, two questions and the image entries.
    static QByteArray examJson(const QString &uniqueCode, const QStringList &images = {},
                               const QString &title = QStringLiteral("Practice Exam"));
    // Writes bytes to path (creating its directory) and gives path.
    static QString write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);
    // JPEG-like bytes of the given size, different for each seed.
    static QByteArray picture(int seed, int size = 2048);
};
