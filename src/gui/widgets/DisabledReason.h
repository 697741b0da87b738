// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// A control that may be unavailable says why: disabled, the reason is its tooltip and its
// accessible description; enabled again, it gets back its own tooltip and loses the reason.
// Its disabled look comes from its style sheet's :disabled rule.
class DisabledReason
{
public:
    DisabledReason() = delete;

    static void apply(QWidget *control, bool enabled, const QString &reason, const QString &ownToolTip = QString());
};
