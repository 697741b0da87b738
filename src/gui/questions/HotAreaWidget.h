// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>
#include <QWidget>

class ExamSessionService;
class HotAreaPicture;

// The question area of a hot-area question: the question text, in which each line showing the
// answer image is the picture with its areas to select. The question at its position of the
// run is read only: each click asks the run session to flip the area's `clicked`, and the
// pictures repaint when the session says the answer changed.
class HotAreaWidget : public QWidget
{
    Q_OBJECT
public:
    HotAreaWidget(ExamSessionService &session, qint64 position, QWidget *parent = nullptr);

    const QList<HotAreaPicture *> &pictures() const { return m_pictures; }

private:
    QWidget *makePicture(const QString &pictureName);
    void refresh();

    ExamSessionService &m_session;
    qint64 m_position;
    ConstQuestionPtr m_question;
    QList<HotAreaPicture *> m_pictures;
};
