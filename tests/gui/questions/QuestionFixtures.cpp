// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFixtures.h"

#include "core/l10n/S.h"
#include "gui/questions/QuestionImageLoader.h"
#include "gui/questions/QuestionImageView.h"
#include "support/RunSteps.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace QuestionFixtures {

// These helpers build questions, picture files and a run for the question view tests. A test first
// creates a Run, which loads the English texts, clears the image loader and continues an exam at
// its first question, and then builds views on questions made here. The QVERIFY checks return only
// from the helper they stand in, so a failed one marks the test as failed while its caller carries
// on.
ChoicesItems choice(const QString &label, bool correct, const QString &text)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.showLabel = label;
    item.ChoiceText = text;
    item.IsCorrect = correct;
    return item;
}

QList<ChoicesItems> choices(int count, const QString &correctLabels)
{
    QList<ChoicesItems> list;
    for (int i = 0; i < count; ++i) {
        // Labels are single characters counted up from A, so they are letters only for up to 26
        // choices.
        const QString label(QChar(u'A' + i));
        // Each label is searched for in correctLabels, so "AC" marks the first and third choice as
        // correct.
        list.append(choice(label, correctLabels.contains(label), QStringLiteral("Choice text ") + label));
    }
    return list;
}

QuestionPtr question(std::optional<qint64> type, QList<ChoicesItems> choiceList, std::optional<QString> askHtml)
{
    auto made = std::make_shared<Questions>();
    made->QuestionType = type;
    made->ChoicesItems = std::move(choiceList);
    made->AskHtml = std::move(askHtml);
    made->Explanation = QStringLiteral("Because.");
    made->AnswerContentHtml = QStringLiteral("The answer.");
    return made;
}

void writePicture(const QString &path, QSize size)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path, "PNG"));
}

Run::Run(QuestionList questions)
{
    S::load(QStringLiteral("en"));
    // Pictures loaded for an earlier run must not show up in this one.
    QuestionImageLoader::clear();
    m_imageDirectory = m_env.path(QStringLiteral("imgs/EX1"));
    QVERIFY(QDir().mkpath(m_imageDirectory));
    Exam exam;
    exam.Questions = questions;
    RunSteps::continueAt(exam, 0, m_imageDirectory);
}

QString Run::picture(const QString &name, QSize size) const
{
    const QString path = m_imageDirectory + QLatin1Char('/') + name;
    writePicture(path, size);
    return path;
}

// Gives a column's rows as one comparable string, for example "T:Which one?|I:120x60". Any other
// widget reads as "?", so an unexpected row shows up in the comparison.
QString describeRows(const QList<QWidget *> &rows)
{
    QStringList parts;
    for (QWidget *row : rows) {
        if (auto *label = qobject_cast<QLabel *>(row))
            parts.append(QStringLiteral("T:") + label->text());
        else if (auto *image = qobject_cast<QuestionImageView *>(row))
            parts.append(QStringLiteral("I:%1x%2").arg(image->image().width()).arg(image->image().height()));
        else
            parts.append(QStringLiteral("?"));
    }
    return parts.join(QLatin1Char('|'));
}

void showIn(QWidget *window, QWidget *content, int width)
{
    auto *layout = new QVBoxLayout(window);
    // Without margins the content gets the full width asked for.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window->resize(width, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

} // namespace QuestionFixtures
