// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the runner window in the kill test: starts a run of the exam "u-save" (imported
// by the test) and saves it paused again and again, each save answering one more question and
// adding one second, until it is killed. Prints "saved N" after each save has completed.

#include "support/RunSteps.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/DbHelper.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quizmere"));
    const std::optional<ExamList> row = DbHelper::instance().queryExamByUniqueCode(QStringLiteral("u-save"));
    if (!row) {
        std::fprintf(stderr, "no exam u-save\n");
        return 2;
    }
    const qint64 count = row->exam_length.value_or(0);
    RunSteps::startRun(*row, ExamSetting{false, 1, count, false});
    const InitExam &run = Global::initExam;
    for (qint64 saves = 1;; ++saves) {
        const qsizetype index = qsizetype((saves - 1) % count);
        QuestionPtr question = run.exam.Questions[index];
        question->selectedOption = question->ChoicesItems.value(int(saves % 2));
        ExamSessionService::instance().goTo(index);
        SyncWait::wait(RunSaver::saveExamHistory(false, 1));
        std::printf("saved %lld\n", static_cast<long long>(saves));
        std::fflush(stdout);
    }
}
