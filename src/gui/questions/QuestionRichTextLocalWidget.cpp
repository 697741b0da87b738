#include "gui/questions/QuestionRichTextLocalWidget.h"

#include <QLabel>
#include <QVBoxLayout>

// A first form: the text as one plain label. The question pages replace it.
QuestionRichTextLocalWidget::QuestionRichTextLocalWidget(QuestionPtr question, QWidget *parent)
    : QWidget(parent)
    , m_question(std::move(question))
{
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(m_question->AskHtml.value_or(QString()), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
}
