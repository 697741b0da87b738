// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"

#include "core/app/Global.h"
#include "core/store/DbHelper.h"

#include <QSqlError>
#include <QSqlQuery>

namespace RunFixture {

// The label is used both as the stored one and as the one shown, so the choices appear unshuffled:
// "A" is shown as A with the text "Choice A".
ChoicesItems choice(const QString &label, bool isCorrect)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.showLabel = label;
    item.ChoiceText = QStringLiteral("Choice ") + label;
    item.IsCorrect = isCorrect;
    return item;
}

namespace {

// An empty id leaves the optional field unset instead of storing an empty string. The difference
// counts, because answerCorrectly() numbers only targets that have no id.
Coordinate area(qint64 placeY, const QString &id, const QString &label)
{
    Coordinate coordinate;
    coordinate.PlaceY = placeY;
    if (!id.isEmpty())
        coordinate.id = id;
    coordinate.Label = label;
    return coordinate;
}

// Kinds 0 to 3 give single choice, multiple choice, drag and drop, and hot area. Any other kind
// gives type 4 with neither choices nor pictures, so there is nothing in it to answer.
QuestionPtr questionOfKind(int id, int kind)
{
    auto question = std::make_shared<Questions>();
    question->ID = id;
    question->AskHtml = QStringLiteral("Question %1 asks something.").arg(id);
    question->AnswerContentHtml = QStringLiteral("The answer of question %1.").arg(id);
    question->Explanation = QStringLiteral("Because.");
    switch (kind) {
    case 0:
        question->QuestionType = Questions::singleChoice;
        question->ChoicesItems = {choice("A", true), choice("B", false), choice("C", false), choice("D", false)};
        break;
    case 1:
        question->QuestionType = Questions::multipleChoice;
        question->ChoicesItems = {choice("A", true), choice("B", false), choice("C", true), choice("D", false)};
        break;
    case 2: {
        question->QuestionType = Questions::dragAndDrop;
        ImagesItems image;
        image.Category = 2;
        // The targets have ids and the labels to be dragged have none. Each label has a target
        // with the same text, so a right answer exists for both.
        image.PlacedCoordinates = {area(60, "0", "Compute"), area(140, "1", "Storage")};
        image.SelectedCoordinates = {area(60, {}, "Compute"), area(140, {}, "Storage")};
        question->ImagesItems = {image};
        break;
    }
    case 3: {
        question->QuestionType = Questions::hotArea;
        ImagesItems image;
        image.Category = 2;
        image.SelectedCoordinates = {area(20, {}, "one"), area(90, {}, "two"), area(160, {}, "three")};
        // The expected spots are matched to the clickable ones by PlaceY: 20 and 160 are right,
        // and "two" at 90 is the wrong one.
        image.PlacedCoordinates = {area(20, {}, "one"), area(160, {}, "three")};
        question->ImagesItems = {image};
        break;
    }
    default:
        question->QuestionType = 4;
        break;
    }
    return question;
}

} // namespace

// The kinds repeat in a cycle of five while the ids count from 1, so 7 questions have the kinds 0,
// 1, 2, 3, 4, 0, 1. A count of 0 gives an exam with its title and codes but no questions.
Exam examOfKinds(int count, const QString &uniqueCode)
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Cloud Practitioner Practice");
    exam.ExamCode = QStringLiteral("CLD-101");
    exam.ExamVersion = QStringLiteral("2.1");
    exam.UniqueCode = uniqueCode;
    for (int i = 1; i <= count; ++i)
        exam.Questions.append(questionOfKind(i, (i - 1) % 5));
    return exam;
}

Exam singleChoiceExam(int count, const QString &uniqueCode)
{
    // A count of 0 fills in just the heading fields, so both builders share the same title, code
    // and version.
    Exam exam = examOfKinds(0, uniqueCode);
    for (int i = 1; i <= count; ++i)
        exam.Questions.append(questionOfKind(i, 0));
    return exam;
}

// The answer is written into the question itself, in the field that its type uses. Questions of
// other types are left as they are.
void answerCorrectly(Questions &question)
{
    if (question.QuestionType == Questions::singleChoice) {
        for (const ChoicesItems &item : question.ChoicesItems) {
            // A choice without the flag counts as wrong.
            if (item.IsCorrect.value_or(false))
                question.selectedOption = item;
        }
    } else if (question.QuestionType == Questions::multipleChoice) {
        // Earlier picks are dropped first; otherwise a wrong one would remain among the right
        // ones, and a second call would add them twice.
        question.selectedOptions.clear();
        for (const ChoicesItems &item : question.ChoicesItems) {
            if (item.IsCorrect.value_or(false))
                question.selectedOptions.append(item);
        }
    } else if (question.QuestionType == Questions::dragAndDrop) {
        // As on a shown picture, whose targets are numbered when it is first built.
        for (ImagesItems &image : question.ImagesItems) {
            for (qsizetype k = 0; k < image.PlacedCoordinates.size(); ++k) {
                Coordinate &target = image.PlacedCoordinates[k];
                if (!target.id)
                    target.id = QString::number(k);
                target.receiveLabel = target.Label;
            }
        }
    } else if (question.QuestionType == Questions::hotArea) {
        for (ImagesItems &image : question.ImagesItems) {
            for (Coordinate &spot : image.SelectedCoordinates) {
                // Spots are only ever switched on, so one clicked before the call stays clicked.
                // Start from an unanswered question to get an answer that is fully right.
                for (const Coordinate &expected : image.PlacedCoordinates)
                    spot.clicked = spot.clicked || spot.PlaceY == expected.PlaceY;
            }
        }
    }
}

// The user is kept in Global, so the sign-in outlasts the calling test until something changes it.
void signIn()
{
    Global::user.login = QStringLiteral("candidate@example.com");
    Global::user.email = QStringLiteral("candidate@example.com");
    Global::user.lastLogin = Timestamp::now();
}

void setDatabaseReadOnly(bool readOnly)
{
    QSqlQuery query(DbHelper::instance().database());
    if (!query.exec(readOnly ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF")))
        throw std::runtime_error(query.lastError().text().toStdString());
}

} // namespace RunFixture
