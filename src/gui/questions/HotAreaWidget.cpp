// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/HotAreaWidget.h"

#include "core/session/ExamSessionService.h"

#include "gui/questions/HotAreaPicture.h"
#include "gui/questions/PictureQuestionRows.h"
#include "gui/questions/QuestionPicture.h"

#include <QVBoxLayout>

// Builds the rows of the question once and keeps each picture that makePicture() creates. A click
// travels from an area button to the session and comes back as answerChanged, on which refresh()
// updates the pictures in place. No widget is replaced, so the keyboard focus stays where it was.
HotAreaWidget::HotAreaWidget(ExamSessionService &session, qint64 position, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_position(position)
    , m_question(session.showQuestion(position))
{
    connect(&m_session, &ExamSessionService::answerChanged, this, [this](qint64 changed) {
        // The session reports changes for the whole run; those at other positions do not concern
        // this view.
        if (changed == m_position)
            refresh();
    });
    setObjectName(QStringLiteral("HotAreaWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With no question at the position the area stays empty, and refresh() finds no pictures to
    // update.
    if (m_question)
        PictureQuestionRows::add(layout, *m_question, m_session.imageDirectory(), [this](const QString &name) { return makePicture(name); });
}

QWidget *HotAreaWidget::makePicture(const QString &pictureName)
{
    auto *row = new QWidget(this);
    auto *rowLayout = new QVBoxLayout(row);
    // The page's side margins are the only ones: the picture may use the page width less them.
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new HotAreaPicture(m_session, m_question, m_position,
                                       QuestionPicture::file(m_session.imageDirectory(), pictureName), row);
    rowLayout->addWidget(picture);
    // The list is only for refresh() and pictures(); the picture is owned by its row, as its Qt
    // parent.
    m_pictures.append(picture);
    return row;
}

void HotAreaWidget::refresh()
{
    for (HotAreaPicture *picture : std::as_const(m_pictures))
        picture->refresh();
}
