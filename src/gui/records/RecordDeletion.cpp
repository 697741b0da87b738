// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RecordDeletion.h"

#include "core/store/ExamDeletionPolicy.h"
#include "core/store/ExamRepository.h"

#include <QDebug>

#include <exception>

// Runs a deletion and turns its outcome into a bool, so that callers need not catch database
// errors. An exception derived from std::exception is logged and ends in false; any other type
// reaches the awaiting caller. The row is taken by value because the coroutine still reads it
// after the suspension, when it logs the unique code.
QCoro::Task<bool> RecordDeletion::deleteExam(ExamList row)
{
    try {
        co_await deleteExamWithStrategyC(row);
        co_return true;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("delete exam failed: %1 -> %2")
                                  .arg(row.exam_uniquecode.value_or(QString()), QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<bool> RecordDeletion::deleteRun(qint64 id)
{
    try {
        co_await ExamRepository::instance().deleteExamHistoryById(id);
        co_return true;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("delete run failed: %1 -> %2").arg(id).arg(QString::fromUtf8(error.what()));
    }
    co_return false;
}
