// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/BusyIndicator.h"

#include "core/l10n/S.h"
#include "gui/widgets/BusyDots.h"

#include <QAccessible>
#include <QHBoxLayout>

// Counts the running requests and shows the dots while the count is above zero. Each begin() needs
// its own end(): after two begins and one end the count is 1 and the dots stay.
BusyIndicator::BusyIndicator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("busyIndicator"));
    setAccessibleName(S::current().loading());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 0);
    row->addStretch();
    row->addWidget(new BusyDots(ThemeRole::Accent, 32, 1200, this));
    row->addStretch();
    setFixedHeight(48);
    // Keeps its place in the layout while hidden, so nothing jumps when it appears.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void BusyIndicator::begin()
{
    ++m_running;
    // If the dots are already visible, a further request is counted but not announced to assistive
    // tools again.
    if (!isVisible()) {
        show();
        QAccessibleEvent announcement(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&announcement);
    }
}

void BusyIndicator::end()
{
    // A surplus end() leaves the count at 0 rather than -1, so the next begin() still brings it to
    // 1.
    m_running = qMax(0, m_running - 1);
    setVisible(m_running > 0);
}
