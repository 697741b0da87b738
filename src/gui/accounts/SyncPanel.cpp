// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/SyncPanel.h"

#include "core/account/CookieManager.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/store/StoreError.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncEvents.h"
#include "core/sync/SyncLibrary.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/shell/AwaitableDialog.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/DisabledReason.h"
#include "gui/widgets/Toast.h"
#include "gui/widgets/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSysInfo>
#include <QVBoxLayout>

namespace {

// What the offer of the runs already here came to.
enum OfferAnswer { offerCancelled = QDialog::Rejected, offerSend = QDialog::Accepted, offerKeep = 2 };

QString signedInEmail()
{
    return Global::user.email.value_or(QString());
}

// The sign-in's session: its cookie and address, or none when nobody is signed in.
struct Session
{
    QByteArray cookie;
    QString email;
};

std::optional<Session> currentSession()
{
    const std::optional<QString> cookie = CookieManager::instance().cookie;
    const QString email = signedInEmail();
    if (!cookie || email.isEmpty())
        return std::nullopt;
    return Session{cookie->toUtf8(), email};
}

QLabel *stateLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    Theme::style(label, QStringLiteral("QLabel { color: @mutedText; }"));
    return label;
}

} // namespace

SyncPanel::SyncPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncPanel"));
    const S &s = S::current();
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);

    auto *switchRow = new QWidget(this);
    auto *switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    auto *switchLabel = new QLabel(s.sync_switch(), switchRow);
    Theme::style(switchLabel, QStringLiteral("QLabel { color: @ink; font-size: 16px; font-weight: bold; }"));
    m_switch = new ToggleSwitch(switchRow);
    m_switch->setObjectName(QStringLiteral("syncSwitch"));
    m_switch->setAccessibleName(s.sync_switch());
    switchLabel->setBuddy(m_switch);
    switchLayout->addWidget(switchLabel);
    switchLayout->addWidget(m_switch);
    switchLayout->addStretch();
    rows->addWidget(switchRow);
    // The state, not the click: the mouse, Space and the accessible Toggle all come here.
    connect(m_switch, &ToggleSwitch::toggled, this, [this](bool on) { switchTurned(on); });

    m_state = stateLabel(QStringLiteral("syncStateLabel"), this);
    rows->addWidget(m_state);
    m_last = stateLabel(QStringLiteral("syncLastLabel"), this);
    rows->addWidget(m_last);

    m_syncNow = AccountButtons::outlined(s.sync_now(), QStringLiteral("syncNowButton"), this);
    connect(m_syncNow, &QPushButton::clicked, this, [this] { syncNow(); });
    rows->addWidget(m_syncNow);
    m_remove = AccountButtons::outlined(s.sync_remove_button(), QStringLiteral("syncRemoveButton"), this);
    connect(m_remove, &QPushButton::clicked, this, [this] { removeFromServer(); });
    rows->addWidget(m_remove);

    // A sync run elsewhere (on its schedule, from another screen) shows here too.
    connect(&SyncEvents::instance(), &SyncEvents::stateChanged, this, [this] {
        if (!m_busy)
            refresh();
    });
    refresh();
}

void SyncPanel::showState(const QString &text)
{
    m_state->setText(text);
    m_state->setAccessibleName(text);
}

void SyncPanel::setBusy(bool busy)
{
    m_busy = busy;
    if (busy) {
        m_switch->setEnabled(false);
        m_syncNow->setEnabled(false);
        m_remove->setEnabled(false);
    }
}

void SyncPanel::refresh()
{
    const S &s = S::current();
    try {
        const std::optional<QString> owner = SyncLibrary::owner();
        const QString me = LibrarySync::accountKey(signedInEmail());
        const bool mine = owner && *owner == me;
        const bool on = mine && !SyncLibrary::isTurnedOff();
        {
            const QSignalBlocker quiet(m_switch);
            m_switch->setChecked(on);
        }
        const QString notOwner = owner ? s.sync_state_not_owner(*owner) : QString();
        DisabledReason::apply(m_switch, !m_busy && (!owner || mine), notOwner);
        DisabledReason::apply(m_syncNow, !m_busy && on, owner && !mine ? notOwner : s.sync_state_off());
        m_remove->setEnabled(!m_busy);

        if (owner && !mine)
            showState(notOwner);
        else if (!on)
            showState(s.sync_state_off());
        else if (const qint64 waiting = SyncLibrary::queuedCount(); waiting > 0)
            showState(s.sync_state_waiting(waiting));
        else
            showState(s.sync_state_up_to_date());

        const std::optional<qint64> last = mine ? SyncLibrary::lastSynced() : std::nullopt;
        const QString lastText = last ? s.sync_last_time(Common::formatDatetimeEn(*last)) : s.sync_never();
        m_last->setText(lastText);
        m_last->setAccessibleName(lastText);
        m_last->setVisible(!owner || mine);
    } catch (const StoreError &error) {
        showState(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> SyncPanel::syncNow()
{
    return runSync(false);
}

QCoro::Task<> SyncPanel::switchTurned(bool on)
{
    QPointer<SyncPanel> self(this);
    try {
        if (!on) {
            SyncLibrary::setTurnedOff(true);
            refresh();
            co_return;
        }
        if (!currentSession()) {
            showState(S::current().sync_state_signed_out());
            const QSignalBlocker quiet(m_switch);
            m_switch->setChecked(false);
            co_return;
        }
        bool includeExisting = false;
        if (!SyncLibrary::owner()) {
            // The first account to turn sync on owns this library: the runs taken before are
            // offered to it once.
            const qint64 existing = SyncLibrary::libraryRunCount();
            if (existing > 0) {
                const int answer = co_await offerExisting(existing, signedInEmail());
                if (!self)
                    co_return;
                if (answer == offerCancelled) {
                    refresh();
                    co_return;
                }
                includeExisting = answer == offerSend;
            }
        } else {
            SyncLibrary::setTurnedOff(false);
        }
        co_await runSync(includeExisting);
    } catch (const StoreError &error) {
        if (self) {
            refresh();
            showState(QString::fromUtf8(error.what()));
        }
    }
}

QCoro::Task<int> SyncPanel::offerExisting(qint64 count, QString email) // NOLINT(performance-unnecessary-value-param)
{
    const S &s = S::current();
    auto *dialog = new AlertDialog(s.sync_switch(), s.sync_offer_existing(count, email), this);
    dialog->setObjectName(QStringLiteral("syncOfferDialog"));
    dialog->setAccessibleName(s.sync_switch());
    dialog->addAction(s.Cancel(), QStringLiteral("cancelButton"), offerCancelled);
    dialog->addAction(s.sync_offer_keep(), QStringLiteral("keepButton"), offerKeep);
    dialog->addAction(s.sync_offer_send(), QStringLiteral("sendButton"), offerSend);
    const int answer = co_await AwaitableDialog::open(dialog);
    co_return answer;
}

QCoro::Task<> SyncPanel::runSync(bool includeExisting)
{
    QPointer<SyncPanel> self(this);
    const S &s = S::current();
    const std::optional<Session> session = currentSession();
    if (!session) {
        showState(s.sync_state_signed_out());
        co_return;
    }
    setBusy(true);
    const UrlUtils service;
    const RunSyncClient client(service.baseUrl(), session->cookie);
    LibrarySync::Options options{.emailKey = LibrarySync::accountKey(session->email),
                                 .computer = QSysInfo::machineHostName(),
                                 .includeExisting = includeExisting};
    options.runInUse = [](const QString &code) {
        const ExamSessionService &sessionService = ExamSessionService::instance();
        return sessionService.hasRunToKeep() && sessionService.run().examHistory.exam_test_uniquecode == code;
    };
    LibrarySync librarySync(client, options);
    LibrarySync::Report report;
    QString failure;
    try {
        report = co_await librarySync.syncNow();
    } catch (const StoreError &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_busy = false;
    refresh();
    if (!failure.isEmpty()) {
        showState(failure);
        co_return;
    }
    switch (report.outcome) {
    case LibrarySync::Outcome::Done:
    case LibrarySync::Outcome::TurnedOff:
        break;
    case LibrarySync::Outcome::NotOwner:
        showState(s.sync_state_not_owner(report.owner));
        break;
    case LibrarySync::Outcome::Offline:
        showState(s.sync_state_offline());
        break;
    case LibrarySync::Outcome::SignedOut:
        showState(s.sync_state_signed_out());
        break;
    case LibrarySync::Outcome::Refused:
        showState(s.sync_state_refused(report.reason));
        break;
    }
}

QCoro::Task<bool> SyncPanel::confirmRemoval(QString email) // NOLINT(performance-unnecessary-value-param)
{
    const S &s = S::current();
    auto *dialog = new AlertDialog(s.sync_remove_title(), s.sync_remove_text(email), this);
    dialog->setObjectName(QStringLiteral("syncRemoveDialog"));
    dialog->setAccessibleName(s.sync_remove_title());
    dialog->addAction(s.Cancel(), QStringLiteral("cancelButton"), QDialog::Rejected);
    QPushButton *confirm = dialog->addAction(s.sync_remove_confirm(), QStringLiteral("removeButton"), QDialog::Accepted);
    Theme::style(confirm, QStringLiteral("color: @danger;"));
    const int answer = co_await AwaitableDialog::open(dialog);
    co_return answer == QDialog::Accepted;
}

QCoro::Task<> SyncPanel::removeFromServer()
{
    QPointer<SyncPanel> self(this);
    const S &s = S::current();
    const std::optional<Session> session = currentSession();
    if (!session) {
        showState(s.sync_state_signed_out());
        co_return;
    }
    const bool confirmed = co_await confirmRemoval(session->email);
    if (!self || !confirmed)
        co_return;
    setBusy(true);
    const UrlUtils service;
    const RunSyncClient client(service.baseUrl(), session->cookie);
    LibrarySync librarySync(client, {.emailKey = LibrarySync::accountKey(session->email), .computer = QSysInfo::machineHostName()});
    LibrarySync::Removal removal;
    QString failure;
    try {
        removal = co_await librarySync.removeServerRuns();
    } catch (const StoreError &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_busy = false;
    refresh();
    if (!failure.isEmpty()) {
        showState(failure);
        co_return;
    }
    switch (removal.outcome) {
    case LibrarySync::Outcome::Done: {
        const QString done = s.sync_removed(removal.runs);
        Toast::toast(this, done);
        break;
    }
    case LibrarySync::Outcome::SignedOut:
        showState(s.sync_state_signed_out());
        break;
    case LibrarySync::Outcome::Refused:
        showState(s.sync_state_refused(removal.reason));
        break;
    default:
        showState(s.sync_remove_offline());
        break;
    }
}
