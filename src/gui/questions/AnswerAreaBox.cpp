// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/AnswerAreaBox.h"

#include "gui/theme/Theme.h"


#include <QPainter>
#include <QVBoxLayout>

AnswerAreaBox::AnswerAreaBox(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("answerBox"));
    // The margins keep the contents clear of the rounded corners, whose radius is 8.
    m_column->setContentsMargins(12, 10, 12, 10);
    m_column->setSpacing(0);
}

void AnswerAreaBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The colour is looked up at each paint instead of being stored, so a repaint is enough to
    // pick up another theme.
    painter.setBrush(Theme::color(ThemeRole::AnswerArea));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}
