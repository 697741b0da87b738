// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "support/TestEnvironment.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

// Small builders for the question views' tests: exactly the question a case needs, a run state
// that holds it, and picture files in the run's image directory.
namespace QuestionFixtures {

ChoicesItems choice(const QString &label, bool correct = false, const QString &text = QStringLiteral("text"));
// Choices labelled A, B, ... with the given labels correct.
QList<ChoicesItems> choices(int count, const QString &correctLabels = QStringLiteral("A"));
QuestionPtr question(std::optional<qint64> type, QList<ChoicesItems> choiceList = {},
                     std::optional<QString> askHtml = QStringLiteral("Which one?"));

// Writes a picture of the given size (PNG) below the directory.
void writePicture(const QString &path, QSize size);

// A fresh run state holding `questions`, with its image directory below the test's data
// directory and answers hidden; English texts.
class Run
{
public:
    explicit Run(QuestionList questions = {});
    QString imageDirectory() const { return m_imageDirectory; }
    QString picture(const QString &name, QSize size = QSize(120, 60)) const;

private:
    TestEnvironment m_env;
    QString m_imageDirectory;
};

// How a column of rich-text rows reads: "T:text" for a text row, "I:WxH" for a picture, joined by "|".
QString describeRows(const QList<QWidget *> &rows);

// Shows `content` in a top-level window of the given width, laid out.
void showIn(QWidget *window, QWidget *content, int width = 600);

} // namespace QuestionFixtures
