// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/PictureRows.h"

#include "core/exam/QuestionLines.h"
#include "core/scoring/ExamScoringService.h"

// Finds a question's answer image and cuts the question text into runs of ordinary lines and
// single interactive picture lines.
ImagesItems *PictureRows::answerImage(Questions &question)
{
    const QList<ImagesItems> &images = question.ImagesItems;
    const ImagesItems *found = ExamScoringService::_findAnswerImage(images);
    if (!found)
        return nullptr;
    // The position is carried over instead of the pointer, because non-const access may detach a
    // shared list and move its elements.
    const qsizetype index = found - images.constData();
    return &question.ImagesItems[index];
}

const ImagesItems *PictureRows::answerImage(const Questions &question)
{
    return ExamScoringService::_findAnswerImage(question.ImagesItems);
}

QList<PictureRows::Segment> PictureRows::segments(const Questions &question, const QString &imageDirectory)
{
    const ImagesItems *answer = ExamScoringService::_findAnswerImage(question.ImagesItems);
    const QString pictureName = answer ? answer->PictureName.value_or(QString()) : QString();
    QList<Segment> segments;
    for (const QString &line : QuestionLines::split(question.AskHtml)) {
        const std::optional<QString> name = QuestionLines::imageName(line);
        const bool interactive =
            answer && name && (imageDirectory + QLatin1Char('/') + *name).contains(pictureName);
        if (interactive) {
            // An interactive line is never merged, and the ordinary line after it opens a new run.
            // Text, text, picture, text gives three segments, the first with two lines.
            segments.append({true, {line}});
        } else if (!segments.isEmpty() && !segments.last().interactive) {
            segments.last().lines.append(line);
        } else {
            segments.append({false, {line}});
        }
    }
    return segments;
}
