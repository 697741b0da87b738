#include "gui/questions/HotAreaWidget.h"

#include "gui/questions/QuestionRichTextLocalWidget.h"

#include <QVBoxLayout>

// A first form: the question text only. The picture questions replace it.
HotAreaWidget::HotAreaWidget(QuestionPtr question, QWidget *parent)
    : QWidget(parent)
    , m_question(std::move(question))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QuestionRichTextLocalWidget(m_question, this));
}
