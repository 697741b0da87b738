// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccountScreenDriver.h"

#include "gui/accounts/AccountAlert.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Finds widgets by object name below the navigator's current screen and sends them real key and
// mouse events. The current screen is looked up anew on each call, so one driver stays usable
// while screens are pushed and replaced. The driver keeps a reference to the window, which
// therefore has to outlive it. Since pressing a button may start work that ends later, tests
// follow it with waitForDialog or waitForScreen before they look at the outcome.
AccountScreenDriver::AccountScreenDriver(AppRoot &root)
    : m_root(root)
{
}

QWidget *AccountScreenDriver::current() const
{
    return m_root.navigator()->current();
}

QStringList AccountScreenDriver::stack() const
{
    QStringList names;
    for (const QWidget *screen : m_root.navigator()->screens())
        names.append(screen->objectName());
    return names;
}

void AccountScreenDriver::type(const QString &field, const QString &text) const
{
    auto *edit = current()->findChild<QLineEdit *>(field);
    if (!edit) {
        // qFail records the failure but doesn't leave the function, so the return below is needed
        // to keep the null pointer from being used.
        QTest::qFail(qPrintable(QStringLiteral("no field ") + field), __FILE__, __LINE__);
        return;
    }
    // Clears the old text with key events as well, so the field sees the same input as from a
    // user.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void AccountScreenDriver::press(const QString &button) const
{
    auto *target = current()->findChild<QAbstractButton *>(button);
    if (!target) {
        QTest::qFail(qPrintable(QStringLiteral("no button ") + button), __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton);
}

QString AccountScreenDriver::error(const QString &field) const
{
    // Error labels are named after their field: "emailField" has "emailFieldError".
    const auto *label = current()->findChild<QLabel *>(field + QStringLiteral("Error"));
    return label && !label->isHidden() ? label->text() : QString();
}

AccountAlert *AccountScreenDriver::waitForDialog(const QString &name) const
{
    AccountAlert *dialog = nullptr;
    const bool open = QTest::qWaitFor([&] {
        // Searched again on every poll, because the dialog may not exist yet and the current
        // screen can change meanwhile.
        dialog = current() ? current()->findChild<AccountAlert *>(name) : nullptr;
        return dialog && dialog->isVisible();
    }, 10000);
    return open ? dialog : nullptr;
}

QString AccountScreenDriver::dialogText(const AccountAlert *dialog)
{
    const auto *label = dialog->findChild<QLabel *>(QStringLiteral("alertText"));
    return label ? label->text() : QString();
}

QString AccountScreenDriver::dialogTitle(const AccountAlert *dialog)
{
    const auto *label = dialog->findChild<QLabel *>(QStringLiteral("alertTitle"));
    return label ? label->text() : QString();
}

bool AccountScreenDriver::waitForScreen(const QString &name) const
{
    return QTest::qWaitFor([&] { return current() && current()->objectName() == name; }, 15000);
}
