// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/QuestionPreview.h"

#include "core/l10n/DesignerTexts.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionsWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Runs the chosen question as an exam of one question in the given session and shows the runner's
// page for it, with a verdict on the current answer. showQuestion rebuilds at once, while document
// signals start m_delay, which rebuilds when it runs out. Each rebuild loads a fresh copy into the
// session, so an answer given in the preview is lost then. Answering makes the session emit
// answerChanged, which updates the verdict alone.
QuestionPreview::QuestionPreview(DesignWorkspace &workspace, ExamSessionService &session, QWidget *parent)
    : QWidget(parent), m_workspace(workspace), m_session(session), m_controller(new QuestionPagerController(session, this))
{
    setObjectName(QStringLiteral("questionPreview"));
    const DesignerTexts &t = DesignerTexts::current();
    setAccessibleName(t.preview());
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    m_showAnswer = new QPushButton(t.show_answer(), this);
    m_showAnswer->setObjectName(QStringLiteral("previewShowAnswer"));
    m_showAnswer->setAccessibleName(t.show_answer());
    m_showAnswer->setCheckable(true);
    m_verdict = new QLabel(this);
    m_verdict->setObjectName(QStringLiteral("previewVerdict"));
    m_verdict->setWordWrap(true);
    bar->addWidget(m_showAnswer);
    bar->addWidget(m_verdict, 1);
    m_layout->addLayout(bar);

    connect(m_showAnswer, &QPushButton::toggled, this, [this](bool on) { m_session.setRevealed(on); });
    connect(&m_session, &ExamSessionService::answerChanged, this, &QuestionPreview::showVerdict);
    // Typing rebuilds the page once the keys pause, not at every key.
    m_delay.setSingleShot(true);
    m_delay.setInterval(150);
    connect(&m_delay, &QTimer::timeout, this, &QuestionPreview::rebuild);
    connect(&m_workspace.document(), &DesignDocument::questionChanged, this, [this](int index) {
        if (index == m_index)
            m_delay.start();
    });
    // Starting a running timer starts its wait over, so several signals close together cause one
    // rebuild.
    connect(&m_workspace.document(), &DesignDocument::questionsReset, &m_delay, qOverload<>(&QTimer::start));
    connect(&m_workspace.document(), &DesignDocument::pictureFolderChanged, &m_delay, qOverload<>(&QTimer::start));
}

void QuestionPreview::showQuestion(int index)
{
    m_index = index;
    rebuild();
}

void QuestionPreview::rebuild()
{
    // A rebuild still pending from an earlier signal would only repeat this one and throw away a
    // new answer.
    m_delay.stop();
    // The old page works on the session's current run, so it goes before that run is replaced.
    // m_page turns null by itself, and page() returns null while no question is shown.
    delete m_page;
    if (m_index < 0 || m_index >= m_workspace.document().questionCount()) {
        m_session.reset();
        m_verdict->clear();
        return;
    }
    // A live run of a copy of the question: answering it changes nothing in the document.
    Exam exam;
    exam.ExamCode = m_workspace.document().exam().ExamCode;
    exam.Questions.append(std::make_shared<Questions>(m_workspace.document().question(m_index)));
    ExamHistory record;
    record.exam_code = exam.ExamCode;
    record.exam_imagepath = m_workspace.document().pictureFolder();
    record.exam_count = 1;
    record.not_finish = 1;
    // The run has to be in place before the page is made, because the page takes its questions
    // from the session's run and not from the local exam.
    m_session.ready({.examHistory = record});
    m_session.continueStart(exam, ExamSetting{});
    m_session.goTo(0);
    // The button keeps its state over a rebuild, so a shown answer stays shown while the question
    // is being edited.
    m_session.setRevealed(m_showAnswer->isChecked());
    m_page = new QuestionsWidget(m_session, m_controller, m_session.run().exam.Questions, this);
    m_layout->insertWidget(0, m_page, 1);
    showVerdict();
}

QString QuestionPreview::verdictText() const
{
    return m_verdict->text();
}

void QuestionPreview::showVerdict()
{
    // The run holds a single question, so its index is 0 whatever m_index is.
    const ConstQuestionPtr question = m_session.question(0);
    if (!question || m_index < 0) {
        m_verdict->clear();
        return;
    }
    const DesignerTexts &t = DesignerTexts::current();
    switch (ExamScoringService::outcome(*question)) {
    case QuestionOutcome::correct:
        m_verdict->setText(t.preview_scores_right());
        break;
    case QuestionOutcome::incorrect:
        m_verdict->setText(t.preview_scores_wrong());
        break;
    case QuestionOutcome::notScored:
        m_verdict->setText(t.preview_not_scored());
        break;
    }
}
