// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/Exam.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionsWidget.h"
#include "TestScreens.h"

#include "TourStop.h"
#include "support/RunSteps.h"

#include <QFile>

namespace {

// Set up during static initialisation, which is early enough: registering stores just the
// function's address, and the stops that read this path run later.
const QString exampleDirectory = QStringLiteral(QUIZMERE_SOURCE_DIR "/examples");

// The example exam as a run at question `index` (from 0), answers shown or hidden, with the
// given labels chosen.
QWidget *exampleQuestion(int index, bool answersShown, const QStringList &chosen = {}, bool marked = false)
{
    QFile file(exampleDirectory + QStringLiteral("/example-exam.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the example exam");
    Exam exam = Exam::fromJson(nlohmann::ordered_json::parse(file.readAll().toStdString()));

    // The pictures' folder is named by the exam's unique code; without one the path is the images
    // folder itself.
    RunSteps::continueAt(exam, index, exampleDirectory + QStringLiteral("/images/") + exam.UniqueCode.value_or(QString()),
                         answersShown);
    ExamSessionService::instance().pinAnswers(false);

    // The list holds pointers, so what is set on the question here is seen by the view, which is
    // given the same list below.
    Questions &question = *exam.Questions.at(index);
    question.marked = marked;
    for (const ChoicesItems &choice : question.ChoicesItems) {
        // A choice without a label counts as an empty string and is passed over unless the caller
        // asks for that.
        if (!chosen.contains(choice.showLabel.value_or(QString())))
            continue;
        // A single choice question keeps the last match, while the others collect their matches in
        // the exam's order, not the caller's.
        if (question.QuestionType == Questions::singleChoice)
            question.selectedOption = choice;
        else
            question.selectedOptions.append(choice);
    }

    auto *controller = new QuestionPagerController(testSession());
    auto *view = new QuestionsWidget(testSession(), controller, exam.Questions);
    // The view needs the controller when it is constructed, so ownership is handed over
    // afterwards; the controller then goes with the view.
    controller->setParent(view);
    return pageHolding(view);
}

// Indexes count from 0, so 5 is the sixth question. The marked stop starts unmarked and is toggled
// once shown, which leaves it marked.
QList<TourStop> tourStops()
{
    return {
        {"question-single", [] { return exampleQuestion(0, false, {"B"}); }},
        {"question-single-answer", [] { return exampleQuestion(0, true, {"B"}); }},
        {"question-multiple", [] { return exampleQuestion(5, false, {"A", "B"}); }},
        {"question-multiple-answer", [] { return exampleQuestion(5, true, {"A", "B"}); }},
        {"question-text-only", [] { return exampleQuestion(6, false); }},
        {"question-text-only-answer", [] { return exampleQuestion(6, true); }},
        {"question-picture", [] { return exampleQuestion(1, false, {"B"}); }},
        {"question-marked", [] { return exampleQuestion(7, false, {"C"}); },
         [](AppRoot &root) { root.findChild<QuestionsWidget *>()->toggleMark(); }},
    };
}

} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
