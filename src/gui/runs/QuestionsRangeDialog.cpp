// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/QuestionsRangeDialog.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/RangeSliderHandle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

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
    Theme::style(this, QStringLiteral("QuestionsRangeDialog { background: @surface; }"
                                      "QPushButton { border: none; padding: 8px 12px; font-size: 14px; color: @accent;"
                                      " background: transparent; font-weight: 500; }"
                                      "QPushButton:hover, QPushButton:focus { background: @ink(15); }"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 16, 8);
    column->setSpacing(16);
    auto *title = new QLabel(s.Questions_Range(), this);
    title->setObjectName(QStringLiteral("rangeDialogTitle"));
    Theme::style(title, QStringLiteral("font-size: 20px; font-weight: 500; color: @ink(222);"));
    column->addWidget(title);
    m_rangeText->setObjectName(QStringLiteral("rangeDialogText"));
    Theme::style(m_rangeText, QStringLiteral("font-size: 16px; color: @ink;"));
    column->addWidget(m_rangeText);

    m_slider->lowerHandle()->setAccessibleName(s.run_range_first_question());
    m_slider->upperHandle()->setAccessibleName(s.run_range_last_question());
    m_slider->lowerHandle()->setToolTip(s.run_range_first_question());
    m_slider->upperHandle()->setToolTip(s.run_range_last_question());
    m_slider->setValues(rangeStart, rangeEnd);
    connect(m_slider, &RangeSlider::valuesChanged, this, &QuestionsRangeDialog::showRange);
    column->addWidget(m_slider);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_cancel = new QPushButton(s.Cancel(), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_accept = new QPushButton(s.Accept(), this);
    m_accept->setObjectName(QStringLiteral("acceptButton"));
    for (QPushButton *button : {m_cancel, m_accept}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    column->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);

    showRange(m_slider->lowerValue(), m_slider->upperValue());
    m_slider->lowerHandle()->setFocus();
}

void QuestionsRangeDialog::showRange(int start, int end)
{
    m_rangeText->setText(QString::number(start) + QStringLiteral(" - ") + QString::number(end));
}
