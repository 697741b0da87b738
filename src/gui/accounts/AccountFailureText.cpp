// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountFailureText.h"

#include "core/l10n/S.h"

// Turns the failure of an outcome into a message, using the service address or the waiting time.
// An empty result tells the caller to use its own text.
QString AccountFailureText::of(const AccountOutcome &outcome, const QString &serviceUrl)
{
    const S &s = S::current();
    switch (outcome.failure) {
    case AccountOutcome::Failure::Unreachable:
        return s.account_unreachable(serviceUrl);
    case AccountOutcome::Failure::TooManyAttempts:
        // A wait of 30 seconds passes 30 to the text; without a known wait the text names no
        // number.
        return outcome.retryAfterSeconds ? s.account_too_many_attempts(*outcome.retryAfterSeconds)
                                         : s.account_too_many_attempts_later();
    case AccountOutcome::Failure::None:
    case AccountOutcome::Failure::Refused:
        break;
    }
    return QString();
}
