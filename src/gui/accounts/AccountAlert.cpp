// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountAlert.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"

#include <QPushButton>

// Extends the base alert with a single OK button that closes it with QDialog::Accepted, then gives
// that button its outlined look in theme colours.
AccountAlert::AccountAlert(const QString &title, const QString &content, QWidget *parent)
    : AlertDialog(title, content, parent)
    , m_ok(addAction(S::current().txt_ok(), QStringLiteral("okButton"), QDialog::Accepted))
{
    // Without a title the window would have no name, so it takes the program's.
    if (title.isEmpty())
        setWindowTitle(S::current().appTitle());
    Theme::style(m_ok, QStringLiteral("QPushButton#okButton { border: 1px solid @outlineStrong; border-radius: 4px;"
                                      " padding: 6px 18px; color: @accent; background: @surface; }"
                                      "QPushButton#okButton:hover { background: @accentHoverSoft; }"));
}
