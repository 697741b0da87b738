// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>
#include <QObject>
#include <QString>

// The header of an exam as the designer edits it: everything but the questions and the list of
// pictures, which the designer keeps in step with the questions.
struct ExamHeader
{
    std::optional<QString> ExamTitle;
    std::optional<QString> ExamCode;
    std::optional<QString> ExamVersion;
    nlohmann::ordered_json Certification;
    std::optional<QString> UniqueCode;
    std::optional<QString> CreateTime;
    std::optional<bool> ExamStatus;

    static ExamHeader of(const Exam &exam);
    void applyTo(Exam &exam) const;
    friend bool operator==(const ExamHeader &, const ExamHeader &) = default;
};

// The exam an author is working on, with the folder its pictures live in. It owns its questions
// (a deep copy of whatever it was loaded from) and changes them only through the operations
// below, which the edits (DesignEdit) call; each operation says what changed. A question is
// never changed in place: a changed question is a new object, so a copy of exam() taken for a
// worker (the checks) stays as it was while the author goes on typing.
class DesignDocument : public QObject
{
    Q_OBJECT
public:
    explicit DesignDocument(QObject *parent = nullptr);

    const Exam &exam() const { return m_exam; }
    int questionCount() const { return int(m_exam.Questions.size()); }
    // A copy of the question at index (0 <= index < questionCount()).
    Questions question(int index) const;

    // Replaces the whole document (a file was opened); the picture folder is set apart.
    void load(const Exam &exam);
    const QString &pictureFolder() const { return m_pictureFolder; }
    void setPictureFolder(const QString &folder);

    void setHeader(const ExamHeader &header);
    void replaceQuestion(int index, const Questions &question);
    void insertQuestions(int at, const QList<Questions> &questions);
    // Removes the questions at the given indexes (any order, no duplicates); gives them back in
    // ascending index order.
    QList<Questions> removeQuestions(QList<int> indexes);
    // Puts the questions in a new order: for each new row, the row it takes its question from.
    void reorder(const QList<int> &order);
    void setPictureNames(const QStringList &names);

    // The ID for a new question: one above the highest in use, 1 for an empty exam.
    qint64 nextQuestionId() const;

signals:
    void headerChanged();
    void questionChanged(int index);
    // Questions were added, removed or reordered: every index may now mean another question.
    void questionsReset();
    void pictureNamesChanged();
    void pictureFolderChanged();

private:
    Exam m_exam;
    QString m_pictureFolder;
};
