// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Whole files read and written by tests.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);
// Replaces the file's content, making its directory first; a failure fails the test.
void write(const QString &path, const QByteArray &bytes);

} // namespace TestFiles
