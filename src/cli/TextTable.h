// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QStringList>

// Rows of cells as plain-text columns, each padded to its widest cell; the last is not padded.
class TextTable
{
public:
    static QString aligned(const QList<QStringList> &rows);
};
