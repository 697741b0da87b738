// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class AccountAlert;
class AppRoot;
class QWidget;

// Drives the screens of a window the way a user would: typing into fields and pressing
// buttons found by their object names.
class AccountScreenDriver
{
public:
    explicit AccountScreenDriver(AppRoot &root);

    QWidget *current() const;
    QStringList stack() const; // object names, bottom first

    // Replaces the text of the line edit `field` of the current screen, key by key.
    void type(const QString &field, const QString &text) const;
    // Clicks the button `button` of the current screen.
    void press(const QString &button) const;
    // The text of the error label of `field`; empty while it is hidden.
    QString error(const QString &field) const;
    // The dialog `name` of the current screen once it is open, else null after 10 seconds.
    AccountAlert *waitForDialog(const QString &name) const;
    // The text of the dialog's content.
    static QString dialogText(const AccountAlert *dialog);
    static QString dialogTitle(const AccountAlert *dialog);
    // Waits until the top screen has this object name; false after 15 seconds.
    bool waitForScreen(const QString &name) const;

private:
    AppRoot &m_root;
};
