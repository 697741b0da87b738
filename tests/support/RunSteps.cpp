// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunSteps.h"

#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/DecodeAXO.h"
#include "core/session/ExamHandle.h"
#include "core/session/ExamSessionService.h"
#include "core/store/ExamRepository.h"

#include <stdexcept>

namespace RunSteps {

QString encode(const Exam &exam)
{
    // Done on every call, so a key changed in the settings since the last call takes effect. An
    // exam encoded under one key needs the same key in place when it is decoded.
    EncryptUtils::initAes(AppSettings::current().examKey);
    return AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam);
}

Exam decode(const QString &text)
{
    EncryptUtils::initAes(AppSettings::current().examKey);
    return AxoHandle::jsonDecode(EncryptUtils::currentCipher(), text);
}

ExamList importRow(const Exam &exam)
{
    ExamList row;
    row.exam_uniquecode = exam.UniqueCode;
    row.exam_code = exam.ExamCode;
    row.exam_version = exam.ExamVersion;
    row.exam_title = exam.ExamTitle;
    // Both paths follow from the unique code: "X1" gives /data/axodata/X1.axo and
    // /data/axodata/imgs/X1. Nothing is written there; the content travels in full_exam.
    row.exam_filename = QStringLiteral("/data/axodata/") + exam.UniqueCode.value_or(QString()) + QStringLiteral(".axo");
    row.exam_imagepath = QStringLiteral("/data/axodata/imgs/") + exam.UniqueCode.value_or(QString());
    row.full_exam = encode(exam);
    // A constant, so imported rows cannot be told apart or put in order by their date.
    row.exam_import_date = 1700000000000;
    row.exam_length = exam.Questions.size();
    ExamRepository &repository = ExamRepository::instance();
    if (SyncWait::wait(repository.insertExam(row)) <= 0)
        throw std::runtime_error("exam row not inserted");
    // Gives back the row as the database holds it, not the one built above. The unique code must
    // be set, as it is dereferenced here.
    const std::optional<ExamList> stored = SyncWait::wait(repository.queryExamByUniqueCode(*exam.UniqueCode));
    if (!stored)
        throw std::runtime_error("exam row not found");
    return *stored;
}

void prepare(const ExamList &row)
{
    ExamSessionService::instance().ready({.examList = row});
}

void startRun(const ExamList &row, const ExamSetting &setting)
{
    // Must come before DecodeAXO(), which is given no row and so depends on the run prepared here.
    prepare(row);
    Exam decoded = SyncWait::wait(DecodeAXO());
    // initExam takes the end of the range before its start; swapping the two would still compile.
    decoded.Questions =
        ExamHandle().initExam(decoded.Questions, setting.isRandom, setting.rangeIndexEnd, setting.rangeIndexStart);
    ExamSessionService::instance().start(decoded, setting);
}

void continueRun(const ExamHistory &row)
{
    SyncWait::wait(ExamSessionService::instance().openStored(row));
}

void continueAt(const Exam &exam, qint64 position, const QString &imageDirectory, bool answersShown, bool live)
{
    // This record lives in memory only and is never inserted here, so a test needs no stored run
    // to get to this state.
    ExamHistory record;
    record.exam_code = exam.ExamCode;
    record.exam_imagepath = imageDirectory;
    record.exam_count = exam.Questions.size();
    record.not_finish = live ? 1 : 0;
    ExamSessionService &session = ExamSessionService::instance();
    session.ready({.examHistory = record});
    session.continueStart(exam, ExamSetting{});
    // The move and the answer display act on the open run, so they follow continueStart.
    session.goTo(position);
    session.setRevealed(answersShown);
}

qint64 addToRun(const QuestionPtr &question)
{
    ExamSessionService &session = ExamSessionService::instance();
    // Works on a copy and opens it as a run again through continueAt, with the session's present
    // values passed along. Positions count from 0: a fourth question gets position 3.
    Exam exam = session.run().exam;
    exam.Questions.append(question);
    const qint64 position = exam.Questions.size() - 1;
    continueAt(exam, position, session.imageDirectory(), session.answerDisplay().revealed, session.isLive());
    return position;
}

QList<ExamHistory> allRuns()
{
    return SyncWait::wait(ExamRepository::instance().queryAllExamsHistoryWithCopies());
}

ExamHistory onlyRun()
{
    const QList<ExamHistory> runs = allRuns();
    // qFatal ends the process, so first() is never reached with an empty list.
    if (runs.size() != 1)
        qFatal("expected one stored run, found %d", int(runs.size()));
    return runs.first();
}

} // namespace RunSteps
