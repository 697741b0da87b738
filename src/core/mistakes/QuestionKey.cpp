// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mistakes/QuestionKey.h"

#include <QCryptographicHash>
#include <QSet>

// Decides whether IDs can identify an exam's questions and builds the text key used when they
// cannot.
bool QuestionKey::idsUsable(const Exam &exam)
{
    QSet<qint64> seen;
    for (const QuestionPtr &question : exam.Questions) {
        if (!question->ID || seen.contains(*question->ID))
            return false;
        seen.insert(*question->ID);
    }
    return true;
}

QString QuestionKey::textKey(const Questions &question)
{
    // An Ask that is present but empty still wins over AskHtml. Questions with neither text share
    // the key of the empty string.
    const QString text = question.Ask.value_or(question.AskHtml.value_or(QString())).trimmed();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}
