// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/InitExam.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/LibraryPaths.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>

#include <algorithm>

// m_self owns only a pointer to this object, never the object itself. Background work holds a weak
// reference to it, so lock() gives nothing once the object has been destroyed.
InitExam::InitExam()
    : m_self(std::make_shared<InitExam *>(this))
{
    init();
}

void InitExam::init()
{
    isStart = false;
    isReady = false;
    replaceRecord(ExamHistory{});
    examimg_path.clear();
    examTitle.clear();
    currentQuestion = 0;
    examSetting = ExamSetting{};
    exam = Exam{};
    isModify = true;
    partial.reset();
}

// Both counters move with every replacement and are never set back, not even by init. An encoding
// or a save that was suspended meanwhile then finds its numbers stale and leaves the new record
// alone.
void InitExam::replaceRecord(ExamHistory record)
{
    examHistory = std::move(record);
    ++m_recordGeneration;
    claimFullExam();
}

void InitExam::ready(const std::optional<ExamHistory> &givenHistory, const std::optional<ExamList> &examList)
{
    if (examList) {
        examlist = *examList;
        ExamHistory record;
        record.full_exam = examList->full_exam;
        record.exam_filename = examList->exam_filename;
        record.exam_imagepath = examList->exam_imagepath;
        replaceRecord(std::move(record));
        examTitle = examList->exam_code.value_or(QString()) + QStringLiteral(" Test");
        examimg_path = LibraryPaths::resolve(examList->exam_imagepath.value_or(QString()));
        isModify = true;
    }
    // When both arguments are given, the stored run wins: its record, title and image path replace
    // those just taken from the imported exam, while examlist stays set.
    if (givenHistory) {
        replaceRecord(*givenHistory);
        const bool paused = examHistory.not_finish != 0;
        // A finished run cannot be modified, which makes openVisit open its visit as a review
        // instead of a live one.
        isModify = paused;
        examTitle = examHistory.exam_code.value_or(QString()) + QStringLiteral(" Test");
        examimg_path = LibraryPaths::resolve(examHistory.exam_imagepath.value_or(QString()));
        isStart = false;
        // RunSaver stores the questions still ahead, so the position is the total less that count:
        // 60 questions with 15 incomplete resume at index 45. The exam is not there yet to check
        // this against; continueStart limits it.
        currentQuestion = paused ? examHistory.exam_count.value_or(0) - examHistory.incomplete_count.value_or(0) : 0;
        examSetting = ExamSetting{};
        exam = Exam{};
    }
    isReady = true;
}

void InitExam::start(const Exam &runExam, const ExamSetting &setting)
{
    // Saves derive the run code from this time, so it is set once at the start and not stamped
    // again by setExamhistory.
    examHistory.exam_test_datetime = QDateTime::currentMSecsSinceEpoch();
    examSetting = setting;
    exam = runExam;
    isStart = true;
    currentQuestion = 0;
    examHistory.elapsed_sec = 0;
    examHistory.exam_count = exam.Questions.size();

    // The key is taken by the encoder at the call.
    EncryptUtils::initAes(AppSettings::current().examKey);
    // The task is not awaited, so the run begins without waiting for the encoding. The exam goes
    // in by value: answers given meanwhile change only the run's own copy.
    encodeRunExam(m_self, m_recordGeneration, claimFullExam(), exam);

    examHistory.exam_setting = settingText(examSetting);
    // A run of chosen questions stays partial even when it happens to hold them all.
    examHistory.test_mode = !setting.origin && examlist && examlist->exam_length == exam.Questions.size() ? 1 : 0;
    examHistory.test_range =
        QString::number(setting.rangeIndexStart) + u'-' + QString::number(examSetting.rangeIndexEnd);
}

// Static and with every parameter by value, because the run may be destroyed while the coroutine
// is suspended; nothing may be reached through the object before the owner is locked.
QCoro::Task<> InitExam::encodeRunExam(std::weak_ptr<InitExam *> owner, quint64 generation, quint64 claim, Exam runExam)
{
    std::optional<QString> text;
    try {
        text = co_await AxoHandle::jsonEncodeAXO(std::move(runExam));
    } catch (const std::exception &error) {
        // Nobody awaits this task, so a failure is only logged and full_exam keeps what it held. A
        // later save encodes the exam again.
        qDebug().noquote() << "encode run exam failed:" << error.what();
    }
    // The lock keeps the pointer alive, not the run behind it, so there must be no co_await
    // between this check and the write below.
    const std::shared_ptr<InitExam *> self = owner.lock();
    if (!self)
        co_return;
    InitExam &run = **self;
    // A reset, another run or a save since then owns full_exam now.
    if (text && run.m_recordGeneration == generation && run.isCurrentFullExamClaim(claim))
        run.examHistory.full_exam = *text;
}

void InitExam::continueStart(const Exam &storedExam, const ExamSetting &setting)
{
    examSetting = setting;
    exam = storedExam;
    isStart = true;
    // A stored position beyond the copy (a damaged row) would point past the question list.
    const qint64 last = std::max<qint64>(0, exam.Questions.size() - 1);
    // The upper bound is 0 for an empty exam, as std::clamp needs bounds in order. With 50
    // questions, a stored position of 50 becomes 49.
    currentQuestion = std::clamp<qint64>(currentQuestion, 0, last);
}

// RunSaver calls this first and then overwrites not_finish, so a finished run must be marked after
// it. The elapsed seconds and the incomplete count are left alone because they carry over from one
// save to the next.
void InitExam::setExamhistory(const Exam &runExam)
{
    examHistory.exam_uniquecode = runExam.UniqueCode;
    examHistory.exam_test_uniquecode = testUniqueCode(runExam.UniqueCode, examHistory.exam_test_datetime);
    examHistory.exam_code = runExam.ExamCode;
    examHistory.exam_version = runExam.ExamVersion;
    examHistory.exam_title = runExam.ExamTitle;
    examHistory.passing_score = 0;
    examHistory.candidate_score = 0;
    examHistory.not_finish = 1;
    examHistory.full_exam_is_saved = 0;
    examHistory.full_exam_answer = QStringLiteral("");
    examHistory.marked_count = 0;
    examHistory.exam_count = runExam.Questions.size();
    examHistory.exam_import_date = QDateTime::currentMSecsSinceEpoch();
}

QString InitExam::testUniqueCode(const std::optional<QString> &uniqueCode, const std::optional<qint64> &testDatetime)
{
    // Changing the form of this text would give a stored run a different code at its next save.
    const QString text = uniqueCode.value_or(QStringLiteral("null")) + u'-'
        + (testDatetime ? QString::number(*testDatetime) : QStringLiteral("null"));
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString InitExam::settingText(const ExamSetting &setting)
{
    return QString::fromStdString(setting.toJson().dump());
}
