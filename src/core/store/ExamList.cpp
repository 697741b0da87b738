#include "core/store/ExamList.h"

#include "core/store/DbValue.h"

const QStringList &ExamList::columns()
{
    static const QStringList names = {
        QStringLiteral("id"),          QStringLiteral("exam_code"),        QStringLiteral("exam_filename"),
        QStringLiteral("exam_imagepath"), QStringLiteral("exam_import_date"), QStringLiteral("exam_title"),
        QStringLiteral("exam_uniquecode"), QStringLiteral("exam_version"),  QStringLiteral("full_exam"),
        QStringLiteral("exam_length"),
    };
    return names;
}

DbRow ExamList::toMap() const
{
    return DbRow(columns(), {
                                DbValue::of(id),
                                DbValue::of(exam_code),
                                DbValue::of(exam_filename),
                                DbValue::of(exam_imagepath),
                                DbValue::of(exam_import_date),
                                DbValue::of(exam_title),
                                DbValue::of(exam_uniquecode),
                                DbValue::of(exam_version),
                                DbValue::of(full_exam),
                                DbValue::of(exam_length),
                            });
}

ExamList ExamList::fromMap(const DbRow &row)
{
    ExamList record;
    record.id = DbValue::integer(row, QStringLiteral("id"));
    record.exam_code = DbValue::text(row, QStringLiteral("exam_code"));
    record.exam_filename = DbValue::text(row, QStringLiteral("exam_filename"));
    record.exam_imagepath = DbValue::text(row, QStringLiteral("exam_imagepath"));
    record.exam_import_date = DbValue::integer(row, QStringLiteral("exam_import_date"));
    record.exam_title = DbValue::text(row, QStringLiteral("exam_title"));
    record.exam_uniquecode = DbValue::text(row, QStringLiteral("exam_uniquecode"));
    record.exam_version = DbValue::text(row, QStringLiteral("exam_version"));
    record.full_exam = DbValue::text(row, QStringLiteral("full_exam"));
    record.exam_length = DbValue::integer(row, QStringLiteral("exam_length"));
    return record;
}
