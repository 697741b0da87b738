// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/DbRow.h"
#include "core/store/RecordField.h"

#include <QString>
#include <QStringList>

#include <optional>

// One imported exam: a row of table exam_list. Every field is optional and named after its
// column.
class ExamList
{
public:
    std::optional<qint64> id;
    std::optional<QString> exam_uniquecode;
    std::optional<QString> exam_code;
    std::optional<QString> exam_version;
    std::optional<QString> exam_filename;
    std::optional<QString> exam_title;
    std::optional<QString> exam_imagepath;
    std::optional<QString> full_exam;
    std::optional<qint64> exam_import_date;
    std::optional<qint64> exam_length;

    // The columns in the order of toMap.
    static const QStringList &columns();
    // Each column with its field, in the order of toMap.
    static const QList<RecordField<ExamList>> &fields();

    DbRow toMap() const;
    // Throws StoreError when a column holds a value of another type than its field.
    static ExamList fromMap(const DbRow &row);

    friend bool operator==(const ExamList &, const ExamList &) = default;
};

// Its fields (optionals of integers and implicitly shared texts) move as plain bytes.
Q_DECLARE_TYPEINFO(ExamList, Q_RELOCATABLE_TYPE);
