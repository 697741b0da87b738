// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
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
};
