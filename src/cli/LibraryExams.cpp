// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryExams.h"

#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/ExamCode.h"
#include "core/store/ExamRepository.h"

// Looks up an imported exam by a typed code and decodes its stored text for the commands. The
// unique codes of all exams are tried before the first exam code, so an exact identity wins over
// an exam earlier in the list that merely shares the code.
std::optional<ExamList> LibraryExams::find(const QString &code)
{
    const QList<ExamList> exams = SyncWait::wait(ExamRepository::instance().queryAllExams());
    for (const ExamList &exam : exams) {
        if (ExamCode::same(exam.exam_uniquecode, code))
            return exam;
    }
    for (const ExamList &exam : exams) {
        if (ExamCode::same(exam.exam_code, code))
            return exam;
    }
    return std::nullopt;
}

Exam LibraryExams::decode(const std::optional<QString> &stored)
{
    // The cipher is set up from the current key setting on each call, before currentCipher() hands
    // it out, so a changed key takes effect.
    EncryptUtils::initAes(AppSettings::current().examKey);
    return AxoHandle::jsonDecode(EncryptUtils::currentCipher(), stored.value_or(QString()));
}
