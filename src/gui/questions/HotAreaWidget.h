// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>
#include <QWidget>

class HotAreaPicture;

// The question area of a hot-area question: the question text, in which each line showing the
// answer image is the picture with its areas to select. Selections go straight into the
// `clicked` fields of the question's areas.
class HotAreaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HotAreaWidget(QuestionPtr question, QWidget *parent = nullptr);

    const QList<HotAreaPicture *> &pictures() const { return m_pictures; }

private:
    QWidget *makePicture(const QString &pictureName);
    void refresh();

    QuestionPtr m_question;
    QList<HotAreaPicture *> m_pictures;
};
