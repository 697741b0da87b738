// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamList.h"

#include "core/store/DbValue.h"

// Maps an imported exam to and from a DbRow. The table of column names and member pointers is the
// single source for columns(), toMap() and fromMap(), so a new field needs an entry here to be
// stored and read.
const QList<RecordField<ExamList>> &ExamList::fields()
{
    static const QList<RecordField<ExamList>> table = {
        {QStringLiteral("id"), &ExamList::id},
        {QStringLiteral("exam_code"), &ExamList::exam_code},
        {QStringLiteral("exam_filename"), &ExamList::exam_filename},
        {QStringLiteral("exam_imagepath"), &ExamList::exam_imagepath},
        {QStringLiteral("exam_import_date"), &ExamList::exam_import_date},
        {QStringLiteral("exam_title"), &ExamList::exam_title},
        {QStringLiteral("exam_uniquecode"), &ExamList::exam_uniquecode},
        {QStringLiteral("exam_version"), &ExamList::exam_version},
        {QStringLiteral("full_exam"), &ExamList::full_exam},
        {QStringLiteral("exam_length"), &ExamList::exam_length},
    };
    return table;
}

const QStringList &ExamList::columns()
{
    // Derived once from the table, so names and values keep the same order in toMap().
    static const QStringList names = RecordField<ExamList>::columns(fields());
    return names;
}

DbRow ExamList::toMap() const
{
    return RecordField<ExamList>::toMap(*this, fields(), columns());
}

ExamList ExamList::fromMap(const DbRow &row)
{
    return RecordField<ExamList>::fromMap(row, fields());
}
