// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/ChangePWdStep2.h"

#include "core/account/SyncCredential.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountAlert.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/AccountFormFrame.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/BusyIndicator.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/navigation/Screens.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t lockIcon = 0xe897;

} // namespace

ChangePWdStep2::ChangePWdStep2(Screens &screens, QString newPassword, QWidget *parent)
    : BasePage(screens, parent)
    , m_newPassword(std::move(newPassword))
{
    setObjectName(QStringLiteral("ChangePWdStep2"));
    const S &s = S::current();
    AccountFormFrame frame(this, s.txt_login_confim_pwd(), QStringLiteral("step2"), 16);
    AppBar *bar = frame.bar();
    QToolButton *back = bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"), S::current().tooltip_back());
    connect(back, &QToolButton::clicked, this, &BasePage::popPage);
    QWidget *body = frame.body();
    QVBoxLayout *rows = frame.rows();

    m_confirm = new AccountTextField(QStringLiteral("confirmField"), s.txt_login_confim_pwd(), lockIcon, body);
    m_confirm->setObscured(true);
    // The comparison is exact, so a space typed at the end in step 1 has to be typed here too. The
    // lambda reads the member through this, which is fine as the field is a child of the page.
    m_confirm->setCheck([this](const QString &text) -> std::optional<QString> {
        if (text == m_newPassword)
            return std::nullopt;
        return S::current().txt_login_pwd_err();
    });
    rows->addWidget(m_confirm);
    rows->addSpacing(20);

    QPushButton *change = AccountButtons::outlined(s.txt_modify_pwd_btn(), QStringLiteral("changePasswordButton"), body);
    // The returned task is dropped. A QCoro task starts at once and runs on without its handle, so
    // it can outlast the page.
    connect(change, &QPushButton::clicked, this, [this] { _changePassword(); });
    connect(m_confirm, &AccountTextField::submitted, change, &QPushButton::click);
    rows->addWidget(change);

    m_busy = new BusyIndicator(body);
    rows->addWidget(m_busy);
    rows->addStretch();

    frame.finish();
}

void ChangePWdStep2::initState()
{
    m_confirm->focusField();
}

QCoro::Task<> ChangePWdStep2::_changePassword()
{
    if (!m_confirm->validate())
        co_return;

    // The page can be destroyed while the coroutine waits, so each use of it after a co_await has
    // to look at this pointer first.
    QPointer<ChangePWdStep2> self(this);
    m_busy->begin();
    // A copy in the coroutine, so that the password sent is also the one used for the sync
    // credential, even if the field is edited during the request.
    const QString password = m_confirm->text();
    // The temporary UrlUtils lives until the awaited call has finished, as it belongs to the same
    // full expression. Without a stored login an empty name is sent.
    const QString answer = co_await UrlUtils().ModifyPwd(Global::user.login.value_or(QString()), password);
    if (!self)
        co_return;
    // Matches the begin() above; the indicator counts running requests, so a missing end() would
    // leave it busy.
    m_busy->end();

    // Only the exact answer "true" means success; whatever else comes back is shown to the user as
    // the message.
    const bool success = answer == QLatin1String("true");
    // The change ended every sync credential of the account: this computer keeps a new one.
    if (success)
        SyncCredential().signIn(Global::user.login.value_or(QString()), password);
    auto *dialog = new AccountAlert(QString(), success ? S::current().txt_modify_pwd_done() : answer, this);
    dialog->setObjectName(success ? QStringLiteral("passwordChangedDialog") : QStringLiteral("passwordChangeFailedDialog"));
    co_await AwaitableDialog::open(dialog);
    // The page is checked again because the dialog was another wait. After a failure the user
    // stays here and can try once more.
    if (success && self)
        pushRePage(screens().memberCenter());
}
