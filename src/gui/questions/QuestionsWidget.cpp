#include "gui/questions/QuestionsWidget.h"

#include "core/app/Global.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionRichTextLocalWidget.h"

#include <QVBoxLayout>

// A first form of the view: the question text only. The question pages replace it.
QuestionsWidget::QuestionsWidget(QuestionPagerController *pageController, QuestionList questions, QWidget *parent)
    : QWidget(parent)
    , m_controller(pageController)
    , m_questions(std::move(questions))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("QuestionsWidget"));
    if (m_controller)
        connect(m_controller, &QuestionPagerController::pageRequested, this, &QuestionsWidget::showPage);
    rebuild();
}

void QuestionsWidget::showPage(int page)
{
    Global::initExam.currentQuestion = page;
    rebuild();
}

void QuestionsWidget::rebuild()
{
    delete m_page;
    m_page = nullptr;
    if (m_questions.isEmpty())
        return;
    const qsizetype index = std::clamp<qsizetype>(Global::initExam.currentQuestion, 0, m_questions.size() - 1);
    m_page = new QuestionRichTextLocalWidget(m_questions.at(index), this);
    m_layout->addWidget(m_page);
}
