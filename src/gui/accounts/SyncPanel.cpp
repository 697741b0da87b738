// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/SyncPanel.h"

#include "core/account/CookieManager.h"
#include "core/account/SyncCredential.h"
#include "core/app/Global.h"
#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/store/StoreError.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncAccountSource.h"
#include "core/sync/SyncEvents.h"
#include "core/sync/SyncLibrary.h"
#include "core/sync/SyncScheduler.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/SyncPasswordPrompt.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/navigation/Toast.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/DisabledReason.h"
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

// A user without an e-mail gives an empty string; signInAndSync and switchTurned test for that
// before they ask anything.
QString signedInEmail()
{
    return Global::user.email.value_or(QString());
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

// Uses the program's scheduler when there is one, else makes its own with its own account source.
// The widgets only show state: refresh() derives all of it from SyncLibrary and the scheduler, and
// is called again on each stateChanged of the scheduler or of SyncEvents. User actions go the
// other way, through switchTurned, syncNow and removeFromServer, which change the library or the
// scheduler and let the display follow.
SyncPanel::SyncPanel(const ExamSessionService &session, QWidget *parent)
    : QWidget(parent)
    , m_scheduler(SyncScheduler::program())
{
    setObjectName(QStringLiteral("syncPanel"));
    if (!m_scheduler) {
        m_ownSource = std::make_unique<SignInAccountSource>();
        SyncScheduler::Options options{.computer = QSysInfo::machineHostName()};
        // True for the run being taken, matched by its unique code. The session is held by
        // reference and must outlive this panel's own scheduler; hasRunToKeep() is asked first, so
        // run() is read only when there is one.
        options.runInUse = [&session](const QString &code) {
            return session.hasRunToKeep() && session.run().examHistory.exam_test_uniquecode == code;
        };
        // The scheduler is given a reference to the source. The source is declared first in the
        // class, so it is destroyed after the scheduler that uses it.
        m_ownScheduler = std::make_unique<SyncScheduler>(*m_ownSource, std::move(options));
        m_scheduler = m_ownScheduler.get();
    }

    const S &s = S::current();
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);

    auto *switchRow = new QWidget(this);
    auto *switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    auto *switchLabel = new QLabel(s.sync_switch(), switchRow);
    Theme::style(switchLabel, QStringLiteral("QLabel { color: @ink; font-size: $body; font-weight: bold; }"));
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
    // Enter presses them as Space does.
    m_syncNow->setAutoDefault(true);
    connect(m_syncNow, &QPushButton::clicked, this, &SyncPanel::syncNow);
    rows->addWidget(m_syncNow);
    m_remove = AccountButtons::outlined(s.sync_remove_button(), QStringLiteral("syncRemoveButton"), this);
    m_remove->setAutoDefault(true);
    connect(m_remove, &QPushButton::clicked, this, [this] { removeFromServer(); });
    rows->addWidget(m_remove);

    connect(m_scheduler, &SyncScheduler::stateChanged, this, &SyncPanel::refresh);
    connect(&SyncEvents::instance(), &SyncEvents::stateChanged, this, &SyncPanel::refresh);
    // Comes after both connections, so a state change told by this call already reaches the
    // labels.
    m_scheduler->refresh();
}

// Defined here, where the two types held by unique_ptr are complete; the header only declares
// them.
SyncPanel::~SyncPanel() = default;

// The accessible name is set along with the text, so that a screen reader is not left with an
// older state.
void SyncPanel::showState(const QString &text)
{
    m_state->setText(text);
    m_state->setAccessibleName(text);
}

// Turns the scheduler's status into the text for the state label. It does not look at who owns the
// library, so refresh() replaces its answer when that is another account. While syncing it returns
// the label's present text, which makes setting it again harmless.
QString SyncPanel::stateText() const
{
    const S &s = S::current();
    const SyncStatus &status = m_scheduler->status();
    switch (status.state) {
    case SyncState::Off:
        return s.sync_state_off();
    case SyncState::NotOwner:
        return s.sync_state_not_owner(status.owner);
    case SyncState::Syncing:
        return m_state->text(); // the state before stays until the sync tells another
    case SyncState::UpToDate:
        return s.sync_state_up_to_date();
    case SyncState::Waiting:
        return s.sync_state_waiting(status.waiting);
    case SyncState::Offline:
        return s.sync_state_offline();
    case SyncState::SignedOut:
        // Why the password is needed, when the sign-in for sync could not be renewed.
        return status.reason.isEmpty() ? s.sync_state_signed_out() : status.reason;
    case SyncState::Refused:
        return s.sync_state_refused(status.reason);
    }
    return QString();
}

// Recomputes every control from the stored state, in three cases. Without an owner the switch is
// off but can be turned, and "Sync now" is disabled. When this account is the owner, the switch
// shows whether sync is on, and "Sync now" needs it on. When another account is the owner, both
// are disabled with that reason and the last sync time is hidden. A sync or a removal in progress
// disables all three controls. A store error ends the update where it happened and shows its text
// as the state.
void SyncPanel::refresh()
{
    const S &s = S::current();
    try {
        const std::optional<QString> owner = SyncLibrary::owner();
        // The owner is stored as an account key, so the e-mail is turned into one before the two
        // are compared.
        const bool mine = owner && *owner == LibrarySync::accountKey(signedInEmail());
        const bool on = mine && !SyncLibrary::isTurnedOff();
        const bool busy = m_scheduler->isSyncing() || m_removing;
        {
            // Without the blocker, setChecked() would emit toggled and run switchTurned as if the
            // user had turned the switch.
            const QSignalBlocker quiet(m_switch);
            m_switch->setChecked(on);
        }
        const QString notOwner = owner ? s.sync_state_not_owner(*owner) : QString();
        DisabledReason::apply(m_switch, !busy && (!owner || mine), notOwner);
        DisabledReason::apply(m_syncNow, !busy && on, owner && !mine ? notOwner : s.sync_state_off());
        m_remove->setEnabled(!busy);
        // Another account's library: its state is the owner's, whatever a sync told before.
        showState(owner && !mine ? notOwner : stateText());

        // Zero stands for no sync yet and gives the "never" text.
        const qint64 last = mine ? m_scheduler->status().lastSyncMs : 0;
        const QString lastText = last > 0 ? s.sync_last_time(Common::formatDatetimeEn(last)) : s.sync_never();
        m_last->setText(lastText);
        m_last->setAccessibleName(lastText);
        m_last->setVisible(!owner || mine);
    } catch (const StoreError &error) {
        showState(QString::fromUtf8(error.what()));
    }
}

// An empty session cookie or a signed-out scheduler leads through the sign-in first; otherwise the
// scheduler is asked directly.
void SyncPanel::syncNow()
{
    const bool noSession = CookieManager::instance().cookie.value_or(QString()).isEmpty();
    if (noSession || m_scheduler->status().state == SyncState::SignedOut)
        signInAndSync();
    else
        m_scheduler->syncNow();
}

// Gets a session and then starts the sync. It can wait twice, for the kept credential and for the
// password prompt, and the panel may be deleted in either wait, so self is tested before members
// are used again.
QCoro::Task<> SyncPanel::signInAndSync()
{
    QPointer<SyncPanel> self(this);
    const QString email = signedInEmail();
    if (email.isEmpty()) {
        showState(S::current().sync_state_signed_out());
        co_return;
    }
    // Keeps a second press from starting another sign-in during the wait; the refresh() below sets
    // the button by the state again.
    m_syncNow->setEnabled(false);
    // The kept credential first; the password, with the reason, only when that cannot serve.
    SyncAccess access = co_await SyncCredential().session(email);
    if (self && access.state == SyncAccess::State::NeedsPassword)
        access = co_await SyncPasswordPrompt::signIn(this, email, access.why);
    if (!self)
        co_return;
    // Must come before the messages below, because refresh() writes the state label and would
    // replace them.
    refresh();
    switch (access.state) {
    case SyncAccess::State::Ready:
        m_scheduler->syncNow();
        break;
    case SyncAccess::State::Offline:
        showState(S::current().sync_state_offline());
        break;
    case SyncAccess::State::NeedsPassword:
        showState(SyncCredential::whyText(access.why));
        break;
    }
}

// Handles both directions of the switch. Off is stored, and the scheduler is told to look again.
// On for a library that has an owner clears the stored "off" and syncs. On for a library without
// an owner may first ask about the runs already here. Store errors from any of these end in the
// handler below.
QCoro::Task<> SyncPanel::switchTurned(bool on)
{
    QPointer<SyncPanel> self(this);
    try {
        if (!on) {
            SyncLibrary::setTurnedOff(true);
            m_scheduler->refresh();
            co_return;
        }
        if (SyncLibrary::owner()) {
            SyncLibrary::setTurnedOff(false);
            m_scheduler->syncNow();
            co_return;
        }
        // The first account to turn sync on owns this library: the runs taken before are
        // offered to it once.
        const qint64 existing = SyncLibrary::libraryRunCount();
        // Stays at "keep" when there is nothing to offer or no e-mail to name in the offer, so no
        // dialog opens.
        int answer = offerKeep;
        if (existing > 0 && !signedInEmail().isEmpty()) {
            answer = co_await offerExisting(existing, signedInEmail());
            if (!self)
                co_return;
        }
        // The switch already shows "on" by now; refresh() puts it back, as the library still has
        // no owner.
        if (answer == offerCancelled) {
            refresh();
            co_return;
        }
        // True only for the answer "send"; "keep" starts the same sync without the runs taken
        // before.
        m_scheduler->syncNow(answer == offerSend);
    } catch (const StoreError &error) {
        if (self) {
            // First the refresh, which returns the switch to the stored state, then the error,
            // which the refresh would otherwise overwrite.
            refresh();
            showState(QString::fromUtf8(error.what()));
        }
    }
}

// Gives one of the OfferAnswer values. Each button carries its value as the dialog's result, and
// offerCancelled equals QDialog::Rejected, so rejecting the dialog counts as Cancel. The e-mail is
// taken by value to stay alive in the coroutine.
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

// Only the remove button gives true; every other result of the dialog counts as no.
QCoro::Task<bool> SyncPanel::confirmRemoval(QString email) // NOLINT(performance-unnecessary-value-param)
{
    const S &s = S::current();
    auto *dialog = new AlertDialog(s.sync_remove_title(), s.sync_remove_text(email), this);
    dialog->setObjectName(QStringLiteral("syncRemoveDialog"));
    dialog->setAccessibleName(s.sync_remove_title());
    dialog->addAction(s.Cancel(), QStringLiteral("cancelButton"), QDialog::Rejected);
    QPushButton *confirm = dialog->addAction(s.sync_remove_confirm(), QStringLiteral("removeButton"), QDialog::Accepted);
    Theme::style(confirm, Component::dialogAction, QStringLiteral("color: @danger;"));
    const int answer = co_await AwaitableDialog::open(dialog);
    co_return answer == QDialog::Accepted;
}

// Asks for the account, then for confirmation, then removes the runs while m_removing keeps the
// controls disabled. Each wait is followed by a test of self. The result is shown last, after the
// busy state is undone.
QCoro::Task<> SyncPanel::removeFromServer()
{
    QPointer<SyncPanel> self(this);
    const S &s = S::current();
    const std::optional<SyncAccount> account = co_await m_scheduler->accountSource().account();
    if (!self)
        co_return;
    if (!account) {
        showState(s.sync_state_signed_out());
        co_return;
    }
    const bool confirmed = co_await confirmRemoval(account->email);
    // A sync may have started while the dialog was open; the removal is then dropped so that the
    // two do not run together.
    if (!self || !confirmed || m_scheduler->isSyncing())
        co_return;
    // Set before refresh(), which reads it to disable the switch and both buttons.
    m_removing = true;
    refresh();
    // The client and the sync object belong to the coroutine, not to the panel, so they outlive a
    // panel deleted during the removal.
    const RunSyncClient client(account->baseUrl, account->cookie);
    LibrarySync librarySync(client, {.emailKey = LibrarySync::accountKey(account->email), .computer = QSysInfo::machineHostName()});
    LibrarySync::Removal removal;
    QString failure;
    try {
        removal = co_await librarySync.removeServerRuns();
    } catch (const StoreError &error) {
        // Only kept here: shown at once, it could be replaced by the refresh that follows.
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // Cleared before the scheduler's refresh, so that a panel refresh it sets off finds the
    // controls free again, and before the returns below, so that no outcome leaves them disabled.
    m_removing = false;
    m_scheduler->refresh();
    if (!failure.isEmpty()) {
        showState(failure);
        co_return;
    }
    QString outcome;
    switch (removal.outcome) {
    case LibrarySync::Outcome::Done:
        outcome = s.sync_removed(removal.runs);
        Toast::toast(this, outcome);
        // Success is told by the toast alone; the state label keeps what the refresh gave it.
        co_return;
    case LibrarySync::Outcome::SignedOut:
        // Tells the account source that the service no longer accepts the session it handed out.
        m_scheduler->accountSource().sessionRefused();
        outcome = s.sync_state_signed_out();
        break;
    case LibrarySync::Outcome::Refused:
        outcome = s.sync_state_refused(removal.reason);
        break;
    // Every outcome not named above gets the offline text.
    default:
        outcome = s.sync_remove_offline();
        break;
    }
    showState(outcome);
}
