// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ElidedLabel.h"

#include <QFontMetrics>

// Keeps the whole text in m_fullText and gives QLabel a copy cut to the present width, made anew
// by setFullText() and on resize. Text set directly with setText() is lost at the next cut.
ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Together with the zero minimum width, this lets a layout shrink the label below its text's
    // width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setAccessibleName(text);
    setToolTip(text);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    const int width = contentsRect().width();
    // Without a width yet, the whole text stands until a resize cuts it.
    setText(width > 0 ? fontMetrics().elidedText(m_fullText, Qt::ElideRight, width) : m_fullText);
}
