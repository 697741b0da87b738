// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/SyncCredential.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class AccountTextField;
class QLabel;
class QPushButton;

// Asks for the account's password when sync cannot sign in by itself, saying why (no
// credential kept, no keyring, the kept one ended, a wrong password). Cancel or Escape gives
// nothing; "Sign in and sync" or Enter in the field gives the password.
class SyncPasswordPrompt : public QDialog
{
    Q_OBJECT
public:
    SyncPasswordPrompt(const QString &reason, QWidget *parent);

    QString password() const;
    QLabel *reasonLabel() const { return m_reason; }

    // The dialog's answer; nothing when cancelled (or its parent went away).
    static QCoro::Task<std::optional<QString>> ask(QWidget *parent, QString reason);
    // Asks (again after a wrong password) until the sign-in for sync is ready, the service does
    // not answer, or the user cancels (NeedsPassword).
    static QCoro::Task<SyncAccess> signIn(QWidget *parent, QString email, SyncAccess::Why why);

private:
    QLabel *m_reason;
    AccountTextField *m_password;
    QPushButton *m_cancel;
    QPushButton *m_signIn;
};
