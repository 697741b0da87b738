// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/NewQuestion.h"

#include "core/authoring/AnswerPicture.h"
#include "core/common/Common.h"

namespace NewQuestion {

// Positions count from 0, as the callers below pass them. The text is set to an empty string, and
// the choice starts as wrong.
ChoicesItems choiceAt(int position)
{
    ChoicesItems choice;
    choice.ChoiceLabel = Common::getAlphabetBySort(position);
    choice.showLabel = choice.ChoiceLabel;
    choice.ChoiceText = QString();
    choice.IsCorrect = false;
    return choice;
}

// To be called after choices are added, removed or reordered: labels follow the place in the list,
// while text and right mark stay with their choice.
void relabel(QList<ChoicesItems> &choices)
{
    for (int i = 0; i < choices.size(); ++i) {
        choices[i].ChoiceLabel = Common::getAlphabetBySort(i);
        choices[i].showLabel = choices[i].ChoiceLabel;
    }
}

Questions of(qint64 questionType, qint64 id)
{
    Questions question;
    question.ID = id;
    question.QuestionType = questionType;
    question.AskHtml = QString();
    question.Explanation = QString();
    // Choice questions start with four empty choices, none of them right; picture questions get an
    // answer picture instead. Another type is returned with just the fields set above.
    if (questionType == Questions::singleChoice || questionType == Questions::multipleChoice) {
        for (int i = 0; i < 4; ++i)
            question.ChoicesItems.append(choiceAt(i));
    } else if (questionType == Questions::hotArea || questionType == Questions::dragAndDrop) {
        AnswerPicture::ensure(question);
    }
    return question;
}

} // namespace NewQuestion
