// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountAlert.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"

#include <QPushButton>

// Fills an AlertDialog with a single button, which closes it with the result Accepted; the
// constructor does all the work.
AccountAlert::AccountAlert(const QString &title, const QString &content, QWidget *parent)
    : AlertDialog(title, content, parent)
    , m_ok(addAction(S::current().txt_ok(), QStringLiteral("okButton"), QDialog::Accepted))
{
    // Without a title the window frame would have no name, so it takes the application's.
    if (title.isEmpty())
        setWindowTitle(S::current().appTitle());
    Theme::style(m_ok, Component::outlinedButton, QStringLiteral("padding: 6px 18px; font-size: $small; font-weight: 500;"));
}
