// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// A row that a listing skipped because a column holds a value of the wrong type: what names it
// (its id and unique code, as far as they can be read) and why it cannot be read.
struct UnreadableRow
{
    QString table;
    std::optional<qint64> id;
    std::optional<QString> uniqueCode;
    QString problem;

    // "exam_list row 3 (unique code AZ-900-u): column exam_length holds text where ..."
    QString describe() const
    {
        QString text = table + QStringLiteral(" row ") + (id ? QString::number(*id) : QStringLiteral("without id"));
        if (uniqueCode)
            text += QStringLiteral(" (unique code \"%1\")").arg(*uniqueCode);
        return text + QStringLiteral(": ") + problem;
    }
};
