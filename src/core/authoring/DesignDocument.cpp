// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignDocument.h"

#include <algorithm>

// Keeps the exam being edited and announces each change by signal once the new state is in place,
// so a listener that reads the document back sees the result. Header fields travel as one value,
// copied out of an exam and written back into it. Questions are handed in and out as copies, while
// the list inside holds shared pointers that are swapped, moved or dropped. Row arguments are used
// as given except for the insertion point, so callers must pass rows that exist.
ExamHeader ExamHeader::of(const Exam &exam)
{
    return {exam.ExamTitle, exam.ExamCode, exam.ExamVersion, exam.Certification,
            exam.UniqueCode, exam.CreateTime, exam.ExamStatus};
}

void ExamHeader::applyTo(Exam &exam) const
{
    exam.ExamTitle = ExamTitle;
    exam.ExamCode = ExamCode;
    exam.ExamVersion = ExamVersion;
    exam.Certification = Certification;
    exam.UniqueCode = UniqueCode;
    exam.CreateTime = CreateTime;
    exam.ExamStatus = ExamStatus;
}

DesignDocument::DesignDocument(QObject *parent)
    : QObject(parent)
{
}

Questions DesignDocument::question(int index) const
{
    return *m_exam.Questions.at(index);
}

void DesignDocument::load(const Exam &exam)
{
    m_exam = exam.clone();
    emit headerChanged();
    emit pictureNamesChanged();
    emit questionsReset();
}

// Setting the same folder again emits nothing, so listeners are not made to reload for no change.
void DesignDocument::setPictureFolder(const QString &folder)
{
    if (folder == m_pictureFolder)
        return;
    m_pictureFolder = folder;
    emit pictureFolderChanged();
}

void DesignDocument::setHeader(const ExamHeader &header)
{
    header.applyTo(m_exam);
    emit headerChanged();
}

void DesignDocument::replaceQuestion(int index, const Questions &question)
{
    m_exam.Questions[index] = std::make_shared<Questions>(question);
    emit questionChanged(index);
}

void DesignDocument::insertQuestions(int at, const QList<Questions> &questions)
{
    // Out-of-range places are pulled to the nearest end. The post-increment below keeps the given
    // order: A and B inserted at 1 land on rows 1 and 2.
    at = std::clamp(at, 0, questionCount());
    for (const Questions &question : questions)
        m_exam.Questions.insert(at++, std::make_shared<Questions>(question));
    emit questionsReset();
}

QList<Questions> DesignDocument::removeQuestions(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    QList<Questions> removed;
    removed.reserve(indexes.size());
    for (const int index : indexes)
        removed.append(*m_exam.Questions.at(index));
    // Deletes from the highest row down, so the rows still to go keep their numbers: for 1 and 3,
    // taking 1 first would shift the old row 3 to 2.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        m_exam.Questions.removeAt(*it);
    emit questionsReset();
    return removed;
}

// Order 2, 0, 1 puts the old row 2 first. It must name each row exactly once: a row left out drops
// its question, and one named twice puts the same object in two places.
void DesignDocument::reorder(const QList<int> &order)
{
    QuestionList questions;
    questions.reserve(order.size());
    for (const int from : order)
        questions.append(m_exam.Questions.at(from));
    m_exam.Questions = questions;
    emit questionsReset();
}

void DesignDocument::setPictureNames(const QStringList &names)
{
    if (names == m_exam.ExamImgs)
        return;
    m_exam.ExamImgs = names;
    emit pictureNamesChanged();
}

// A question without an ID counts as 0, so IDs 3, none and 7 give 8. Gaps are not filled.
qint64 DesignDocument::nextQuestionId() const
{
    qint64 highest = 0;
    for (const QuestionPtr &question : m_exam.Questions)
        highest = std::max(highest, question->ID.value_or(0));
    return highest + 1;
}
