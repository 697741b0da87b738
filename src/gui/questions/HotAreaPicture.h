// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/pictures/InteractiveImageLayout.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class ExamSessionService;
class HotAreaButton;

// The answer image of a hot-area question with its areas laid over it, reduced to the width it
// is given: the picture, the correct areas while answers are visible, the selectable areas.
class HotAreaPicture : public QWidget
{
    Q_OBJECT
public:
    HotAreaPicture(ExamSessionService &session, ConstQuestionPtr question, qint64 position, const QString &pictureFile,
                   QWidget *parent = nullptr);

    InteractiveImageLayout imageLayout() const;
    const QList<HotAreaButton *> &areas() const { return m_areas; }
    // Takes the colours, states and answer visibility from the question and the run again.
    void refresh();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    InteractiveImageLayout layoutFor(int width) const;
    void placeAreas();

    ExamSessionService &m_session;
    ConstQuestionPtr m_question;
    QPixmap m_picture;
    QList<HotAreaButton *> m_correctAreas;
    QList<HotAreaButton *> m_areas;
};
