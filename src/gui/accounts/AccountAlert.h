// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/AlertDialog.h"

class QPushButton;

// The message dialog of the account screens: an alert with an optional title, the content and
// one outlined OK button ("okButton"). Modal, so a click beside it does not close it. Open it
// with AwaitableDialog::open(); it deletes itself once closed.
class AccountAlert : public AlertDialog
{
    Q_OBJECT
public:
    // An empty title shows none.
    AccountAlert(const QString &title, const QString &content, QWidget *parent);

    QPushButton *okButton() const { return m_ok; }

private:
    QPushButton *m_ok;
};
