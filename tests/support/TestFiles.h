// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole files read and written by tests.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);
// Replaces the file's content, making its directory first; a failure fails the test.
void write(const QString &path, const QByteArray &bytes);
// Copies the directory `from` with everything in it (hidden entries too) to `to`, which must not
// exist; symbolic links are copied as links. False when something could not be copied.
bool copyTree(const QString &from, const QString &to);
// Every entry below directory (hidden ones too), as sorted relative paths, each file with its
// size: "axodata/a.axo 120", "axodata/imgs/".
QStringList listTree(const QString &directory);

} // namespace TestFiles
