// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/DisabledReason.h"

#include <QWidget>

// Sets state, tooltip and accessible description together, so each call replaces whatever the
// previous one left on the control.
void DisabledReason::apply(QWidget *control, bool enabled, const QString &reason, const QString &ownToolTip)
{
    control->setEnabled(enabled);
    control->setToolTip(enabled ? ownToolTip : reason);
    control->setAccessibleDescription(enabled ? QString() : reason);
}
