// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/ChoiceOptionRow.h"

#include "core/l10n/S.h"
#include "gui/questions/QuestionTextSize.h"
#include "gui/questions/RichTextRows.h"
#include "core/exam/ShownLabel.h"
#include "gui/theme/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// Draws one choice as a coloured box and reports the user's press as activated(). The signal has
// two sources: a left click on the box, and a change of the mark's own state. A click on the box
// does not check the mark; whoever handles activated() shows the result with setChecked(), which
// changes the mark without reporting a press.
ChoiceOptionRow::ChoiceOptionRow(const ChoicesItems &choice, QAbstractButton *mark, QWidget *parent)
    : QWidget(parent)
    , m_mark(mark)
    , m_label(RichTextRows::textRow(ShownLabel::of(choice), this))
    , m_text(RichTextRows::textRow(choice.ChoiceText.value_or(QString()), this))
    , m_color(ThemeRole::Chip)
{
    setObjectName(QStringLiteral("choiceRow"));
    setCursor(Qt::PointingHandCursor);
    const QString label = ShownLabel::of(choice);

    // Each mark has its own row as parent, so Qt's automatic exclusion among sibling radio buttons
    // does not reach across rows.
    m_mark->setParent(this);
    m_mark->setObjectName(QStringLiteral("choiceMark"));
    m_mark->setAccessibleName(S::current().choice_accessible_name(label, choice.ChoiceText.value_or(QString())));
    m_mark->setFocusPolicy(Qt::StrongFocus);
    // The focus is the mark's but the ring is drawn by the row, which must hear of focus changes
    // to repaint.
    m_mark->installEventFilter(this);
    // On every change of the mark's state, not only on clicks: a screen reader's Toggle changes
    // the state without a click.
    connect(m_mark, &QAbstractButton::toggled, this, [this] {
        if (!m_showingState)
            emit activated();
    });

    m_label->setObjectName(QStringLiteral("choiceLabel"));
    QFont font = m_label->font();
    font.setBold(true);
    m_label->setFont(font);
    QuestionTextSize::follow(m_label, labelPixelSize);
    m_label->setWordWrap(false);
    m_label->setMinimumHeight(m_label->fontMetrics().height());
    m_text->setObjectName(QStringLiteral("choiceText"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(0);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
}

bool ChoiceOptionRow::isChecked() const
{
    return m_mark->isChecked();
}

QColor ChoiceOptionRow::color() const
{
    // Looked up from the role at each call, so a repaint after a change of theme uses the new
    // colour.
    return Theme::color(m_color);
}

void ChoiceOptionRow::setColor(ThemeRole color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void ChoiceOptionRow::setChecked(bool checked)
{
    // toggled is emitted inside setChecked(), so the flag has to be set around the call. Without
    // it, showing a recorded answer would count as a new press.
    m_showingState = true;
    m_mark->setChecked(checked);
    m_showingState = false;
}

void ChoiceOptionRow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ChoiceOptionRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // A click counts when the left button went down on the row and comes up inside it; moving off
    // before the release calls it off.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_mark->setFocus(Qt::MouseFocusReason);
        emit activated();
    }
    event->accept();
}

void ChoiceOptionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and centred on the edge, so the box is drawn 1 in from each side. In a row
    // 100 wide it runs from 1 to 99 and the ring covers 0 to 100.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(color());
    if (m_mark->hasFocus())
        painter.setPen(QPen(Theme::color(ThemeRole::FocusRing), 2));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, 8, 8);
}

bool ChoiceOptionRow::eventFilter(QObject *watched, QEvent *event)
{
    // The event is watched, not taken: the mark still receives it.
    if (watched == m_mark && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}
