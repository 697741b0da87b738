// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "gui/print/PrintActions.h"
#include "gui/print/PrintChoiceDialog.h"
#include "gui/print/PrinterDialogs.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/ScreenFactory.h"
#include "TestScreens.h"

#include "TourStop.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QtTest>

namespace {

// A finished run of the example exam with its first choice question answered wrongly, a hot
// area chosen wrongly and the rest of the choice questions rightly; the report shown.
QWidget *finishedReport()
{
    const Exam exam = exampleExam();
    // Must come before currentCipher() is used below to encode the exam for its row.
    EncryptUtils::initAes(AppSettings::current().examKey);
    ExamList row;
    row.exam_uniquecode = exam.UniqueCode;
    row.exam_code = exam.ExamCode;
    row.exam_title = exam.ExamTitle;
    row.exam_imagepath = exampleImageDirectory(exam);
    row.full_exam = AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam);
    row.exam_length = exam.Questions.size();
    // Waited for, so the row is stored before the session starts and the run is saved.
    SyncWait::wait(ExamRepository::instance().insertExam(row));
    ExamSessionService &session = ExamSessionService::instance();
    session.reset();
    session.ready({.examList = row});
    // The run gets a clone, so the answers set below do not touch the exam read here.
    session.start(exam.clone(), ExamSetting{false, 1, exam.Questions.size(), false});
    bool firstChoice = true;
    for (const QuestionPtr &question : session.run().exam.Questions) {
        for (const ChoicesItems &choice : question->ChoicesItems) {
            const bool right = choice.IsCorrect.value_or(false);
            // For the first single choice question this picks wrong choices, afterwards right
            // ones. Each match replaces the one before: with A wrong, B right and C wrong, the
            // first question ends on C and a later one on B.
            if (question->QuestionType == Questions::singleChoice && right != firstChoice)
                question->selectedOption = choice;
            if (question->QuestionType == Questions::multipleChoice && right)
                question->selectedOptions.append(choice);
        }
        // Switched after the whole question, so that its choices are judged by the same rule.
        if (question->QuestionType == Questions::singleChoice)
            firstChoice = false;
        // Taken by reference, since the click has to land in the run and not in a copy.
        for (ImagesItems &image : question->ImagesItems) {
            if (question->QuestionType == Questions::hotArea && !image.SelectedCoordinates.isEmpty())
                image.SelectedCoordinates.last().clicked = true;
        }
    }
    // The number given here is also handed to the reports page and, in the stops below, to
    // scoreReport; keep them the same. Saving is waited for before the page is built.
    SyncWait::wait(RunSaver::saveExamHistory(true, 754));
    return testScreens().testReportsPage(754);
}

// The preview stays open for the picture; its printer lives as long as the process.
void openPreview(AppRoot &root, const PrintDocument &document, int page = 1)
{
    // The preview gets the printer by reference and outlives this call, so a local one would be
    // gone while still in use. The next call replaces it, so the earlier preview must be closed by
    // then.
    static std::unique_ptr<Printer> printer;
    printer = PrintActions::makePrinter(document);
    // Without a printer no preview opens, and the picture shows the screen below.
    if (!printer)
        return;
    QDialog *preview = PrintActions::makePreview(&root, *printer, document);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->resize(1180, 740);
    preview->move(root.mapToGlobal(QPoint(50, 30)));
    preview->show();
    auto *pages = preview->findChild<QPrintPreviewWidget *>();
    (void)QTest::qWaitFor([pages] { return pages && pages->pageCount() > 0; });
    // Two pages side by side, whole: headers, footers and where the pages break.
    if (pages) {
        pages->setViewMode(QPrintPreviewWidget::FacingPagesView);
        pages->fitInView();
        // Page numbers start at 1. The page is chosen last, after the view mode and zoom have
        // settled the layout.
        pages->setCurrentPage(page);
    }
}

QList<TourStop> tourStops()
{
    // Report stops build their run in the screen function, which has to come before the prepare
    // step that reads it from the session. The exam sheet needs no run, so an empty page is enough
    // behind it.
    return {
        {"print-report-choice", [] { return finishedReport(); },
         [](AppRoot &root) { top<TestReportsPage>(root)->offerPrint(PrintActions::Action::Print); }},
        {"print-report-preview", [] { return finishedReport(); },
         [](AppRoot &root) {
             const InitExam &run = ExamSessionService::instance().run();
             openPreview(root, PrintDocument::scoreReport(run.examHistory, run.exam, 754, false));
         }},
        {"print-report-preview-pictures", [] { return finishedReport(); },
         [](AppRoot &root) {
             const InitExam &run = ExamSessionService::instance().run();
             openPreview(root, PrintDocument::scoreReport(run.examHistory, run.exam, 754, false), 4);
         }},
        {"print-exam-preview", [] { return pageHolding(new QWidget); },
         [](AppRoot &root) {
             const Exam exam = exampleExam();
             openPreview(root, PrintDocument::examSheet(exam, exampleImageDirectory(exam), true));
         }},
    };
}

} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
