// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/QuestionsRangeDialog.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RangeSliderHandle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Lets the user choose a first and last question on a slider with two handles, running from 1 to
// the question count; a count of 0 still gives the valid range 1 to 1. The slider alone holds the
// chosen range, and showRange mirrors it as text on valuesChanged. Accept and Cancel only close
// the dialog with their result.
QuestionsRangeDialog::QuestionsRangeDialog(int questionCount, int rangeStart, int rangeEnd, QWidget *parent)
    : QDialog(parent)
    , m_slider(new RangeSlider(1, std::max(1, questionCount), this))
    , m_rangeText(new QLabel(this))
{
    const S &s = S::current();
    setObjectName(QStringLiteral("rangeDialog"));
    setModal(true);
    setWindowTitle(s.Questions_Range());
    setMinimumWidth(420);
    QVBoxLayout *column = DialogFrame::build(this, s.Questions_Range(), QStringLiteral("rangeDialogTitle"));
    m_rangeText->setObjectName(QStringLiteral("rangeDialogText"));
    Theme::style(m_rangeText, Component::bodyText);
    column->addWidget(m_rangeText);

    m_slider->lowerHandle()->setAccessibleName(s.run_range_first_question());
    m_slider->upperHandle()->setAccessibleName(s.run_range_last_question());
    m_slider->lowerHandle()->setToolTip(s.run_range_first_question());
    m_slider->upperHandle()->setToolTip(s.run_range_last_question());
    // Set before valuesChanged is connected, so the opening range reaches the text through the
    // explicit showRange call at the end.
    m_slider->setValues(rangeStart, rangeEnd);
    connect(m_slider, &RangeSlider::valuesChanged, this, &QuestionsRangeDialog::showRange);
    column->addWidget(m_slider);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_cancel = DialogFrame::button(s.Cancel(), QStringLiteral("cancelButton"), this);
    m_accept = DialogFrame::button(s.Accept(), QStringLiteral("acceptButton"), this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_accept);
    column->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);

    // Reads the values back from the slider instead of using rangeStart and rangeEnd, so the text
    // shows what the slider really holds.
    showRange(m_slider->lowerValue(), m_slider->upperValue());
    m_slider->lowerHandle()->setFocus();
}

void QuestionsRangeDialog::showRange(int start, int end)
{
    m_rangeText->setText(QString::number(start) + QStringLiteral(" - ") + QString::number(end));
}
