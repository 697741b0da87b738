// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/InterruptedDialog.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/BusyDots.h"
#include "gui/widgets/DisabledReason.h"

#include <QPushButton>
#include <QVBoxLayout>

// Offers the ways out of a running exam and reports the choice as a signal, without ending the run
// itself. Only m_cancel closes the dialog directly, through reject. During a save, setBusy(true)
// disables all four buttons, shows the dots and turns reject into a no-op until setBusy(false) is
// called.
InterruptedDialog::InterruptedDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("interruptedDialog"));
    // The dialog deletes itself on closing, so its owner must not use the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(S::current().End());
    setMinimumWidth(280);
    Theme::style(this, Component::surface);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(2);
    const S &s = S::current();
    m_suspend = addButton(s.suspend_exam(), QStringLiteral("suspendButton"));
    m_cancelExam = addButton(s.cancle_exam(), QStringLiteral("cancelExamButton"));
    m_endExam = addButton(s.end_exam(), QStringLiteral("endExamButton"));
    column->addSpacing(10);
    m_cancel = addButton(s.Cancel(), QStringLiteral("cancelButton"));
    // Leaving the dialog stands out from the three ways of ending the run.
    Theme::style(m_cancel, Component::dialogChoice, QStringLiteral("color: @ink; font-weight: bold;"));

    m_busyDots = new BusyDots(ThemeRole::Primary, 24, 1200, this);
    m_busyDots->setAccessibleName(s.run_saving());
    m_busyDots->hide();
    column->addWidget(m_busyDots, 0, Qt::AlignHCenter);

    connect(m_suspend, &QPushButton::clicked, this, &InterruptedDialog::suspendRequested);
    connect(m_cancelExam, &QPushButton::clicked, this, &InterruptedDialog::cancelExamRequested);
    connect(m_endExam, &QPushButton::clicked, this, &InterruptedDialog::endExamRequested);
    connect(m_cancel, &QPushButton::clicked, this, &InterruptedDialog::reject);
}

// Adds to layout(), so the column must exist before the first call; the buttons stand in the order
// of the calls.
QPushButton *InterruptedDialog::addButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
    // trigger one that ends the run.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    Theme::style(button, Component::dialogChoice);
    layout()->addWidget(button);
    layout()->setAlignment(button, Qt::AlignHCenter);
    return button;
}

void InterruptedDialog::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *button : {m_suspend, m_cancelExam, m_endExam, m_cancel})
        DisabledReason::apply(button, !busy, S::current().run_saving());
    m_busyDots->setVisible(busy);
}

void InterruptedDialog::reject()
{
    // Qt sends Escape and the window's close request here as well, so this one check holds the
    // dialog open for them too.
    if (!m_busy)
        QDialog::reject();
}
