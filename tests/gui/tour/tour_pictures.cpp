// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamJsonReader.h"
#include "gui/questions/DragDropPicture.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/DropTarget.h"
#include "gui/questions/HotAreaButton.h"
#include "gui/questions/HotAreaPicture.h"
#include "gui/questions/HotAreaWidget.h"
#include "TestScreens.h"

#include "TourStop.h"
#include "support/RunSteps.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// These are ID values inside the example exam, not positions; exampleQuestion turns them into
// positions and ends the program if one is not found.
constexpr qint64 dragQuestionId = 4;
constexpr qint64 hotQuestionId = 5;

// The example exam as the current run at the question with the id, its pictures in the run's
// image directory: gives the question's position.
qint64 exampleQuestion(qint64 id, bool showAnswers)
{
    QFile file(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the example exam");
    const std::optional<Exam> exam = ExamJsonReader::tryRead(file.readAll());
    if (!exam)
        qFatal("cannot parse the example exam");
    for (qsizetype i = 0; i < exam->Questions.size(); ++i) {
        if (exam->Questions[i]->ID == id) {
            // The run is continued at the position, which may differ from the ID: a question with
            // ID 4 in fourth place has position 3.
            RunSteps::continueAt(*exam, i, QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/images/quizmere-example-cloud-101"),
                                 showAnswers);
            return i;
        }
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("the example exam lacks question %lld", id);
}

// The question view on a plain screen; narrow: in a column of that width, as in a narrow window.
QWidget *questionScreen(QWidget *view, int narrowWidth = 0)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->addWidget(view);
    // The stretch takes the spare height, so the view keeps to the top instead of being spread
    // over the page.
    layout->addStretch(1);
    // Zero, the default, means the full width of the page.
    if (narrowWidth <= 0)
        return pageHolding(content);

    auto *outside = new QWidget;
    outside->setObjectName(QStringLiteral("narrowWindow"));
    // Bound to the object name, as a bare background rule would also colour the question view
    // inside.
    outside->setStyleSheet(QStringLiteral("#narrowWindow { background: #9e9e9e; }"));
    auto *row = new QHBoxLayout(outside);
    row->setContentsMargins(0, 0, 0, 0);
    auto *window = new QFrame;
    window->setObjectName(QStringLiteral("narrowColumn"));
    window->setStyleSheet(QStringLiteral("#narrowColumn { background: white; }"));
    // A fixed width makes the view lay itself out as in a small window, while the stretch after it
    // leaves the rest of the row grey.
    window->setFixedWidth(narrowWidth);
    auto *windowLayout = new QVBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(content);
    row->addWidget(window);
    row->addStretch(1);
    return pageHolding(outside);
}

QWidget *hotArea(bool showAnswers, int narrowWidth = 0)
{
    // The argument is worked out before the widget is constructed, so the run is already at this
    // question when the view reads the session.
    return questionScreen(new HotAreaWidget(testSession(), exampleQuestion(hotQuestionId, showAnswers)), narrowWidth);
}

QWidget *dragAndDrop(bool showAnswers, int narrowWidth = 0)
{
    return questionScreen(new DraggableWidget(testSession(), exampleQuestion(dragQuestionId, showAnswers)), narrowWidth);
}

// eu-central (right) and us-east (wrong) selected; eu-north left out.
void answerHotArea(AppRoot &root)
{
    auto *view = root.findChild<HotAreaWidget *>();
    // Positions 0 and 1 rely on the order of the areas in the example exam, and the question needs
    // at least one picture.
    const QList<HotAreaButton *> areas = view->pictures().first()->areas();
    // click() goes through the button's own signals, so the answer is recorded as it is for a
    // user.
    areas.at(0)->click();
    areas.at(1)->click();
}

// Compute on its own target, Storage on the Database target, Database not placed.
void answerDragAndDrop(AppRoot &root)
{
    auto *view = root.findChild<DraggableWidget *>();
    // Both ids are passed as text, the label first and then the target: label 0 goes to target 3,
    // label 1 to target 4.
    view->dropLabel(QStringLiteral("0"), QStringLiteral("3"));
    view->dropLabel(QStringLiteral("1"), QStringLiteral("4"));
}

// A tile picked from the keyboard, a target focused to take it.
void pickFromKeyboard(AppRoot &root)
{
    auto *view = root.findChild<DraggableWidget *>();
    // Label 2 is the one answerDragAndDrop leaves unplaced.
    view->pickLabel(QStringLiteral("2"));
    // Here 2 is a position in the picture's target list, not an id as in dropLabel. The tab reason
    // tells the target that focus came from the keyboard.
    view->pictures().first()->targets().at(2)->setFocus(Qt::TabFocusReason);
}

// The screen functions parse the exam anew for each stop, so answers given for one picture are not
// carried into the next. Answers are given after the view is built, in the prepare step, even
// where the solution is already shown.
QList<TourStop> tourStops()
{
    return {
        {"question-hotarea", [] { return hotArea(false); }},
        {"question-hotarea-answered", [] { return hotArea(false); }, answerHotArea},
        {"question-hotarea-answers-shown", [] { return hotArea(true); }, answerHotArea},
        {"question-hotarea-narrow", [] { return hotArea(true, 600); }, answerHotArea},
        {"question-draganddrop", [] { return dragAndDrop(false); }},
        {"question-draganddrop-answered", [] { return dragAndDrop(false); }, answerDragAndDrop},
        {"question-draganddrop-keyboard", [] { return dragAndDrop(false); },
         [](AppRoot &root) {
             // Placing comes first, so that the picked tile is the last one free.
             answerDragAndDrop(root);
             pickFromKeyboard(root);
         }},
        {"question-draganddrop-answers-shown", [] { return dragAndDrop(true); }, answerDragAndDrop},
        {"question-draganddrop-narrow", [] { return dragAndDrop(true, 600); }, answerDragAndDrop},
    };
}

} // namespace

// The function has the same name in every tour file that registers one; the unnamed namespace and
// the static variable keep them apart.
QUIZMERE_TOUR_STOPS(tourStops)
