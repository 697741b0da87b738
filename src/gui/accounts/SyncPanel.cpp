// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/SyncPanel.h"

#include "core/account/CookieManager.h"
#include "core/account/SyncCredential.h"
#include "core/account/UrlUtils.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/store/StoreError.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncLibrary.h"
#include "core/sync/SyncScheduler.h"
#include "gui/accounts/AccountButtons.h"
#include "gui/accounts/SyncPasswordPrompt.h"
#include "gui/theme/Theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

SyncPanel::SyncPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncPanel"));
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("syncStateLabel"));
    m_state->setWordWrap(true);
    Theme::style(m_state, QStringLiteral("QLabel { color: @mutedText; }"));
    rows->addWidget(m_state);
    m_syncNow = AccountButtons::outlined(S::current().sync_now(), QStringLiteral("syncNowButton"), this);
    connect(m_syncNow, &QPushButton::clicked, this, [this] { syncNow(); });
    rows->addWidget(m_syncNow);
    if (SyncScheduler *scheduler = SyncScheduler::program())
        connect(scheduler, &SyncScheduler::stateChanged, this, &SyncPanel::refresh);
    refresh();
}

void SyncPanel::showState(const QString &text)
{
    m_state->setText(text);
    m_state->setAccessibleName(text);
}

void SyncPanel::refresh()
{
    const S &s = S::current();
    if (const SyncScheduler *scheduler = SyncScheduler::program()) {
        showStatus(scheduler->status());
        m_syncNow->setEnabled(!scheduler->isSyncing());
        return;
    }
    try {
        const std::optional<QString> owner = SyncLibrary::owner();
        const QString me = LibrarySync::accountKey(Global::user.email.value_or(QString()));
        if (!owner)
            showState(s.sync_state_off());
        else if (*owner != me)
            showState(s.sync_state_not_owner(*owner));
        else if (const qint64 waiting = SyncLibrary::queuedCount(); waiting > 0)
            showState(s.sync_state_waiting(waiting));
        else
            showState(s.sync_state_up_to_date());
    } catch (const StoreError &error) {
        showState(QString::fromUtf8(error.what()));
    }
}

void SyncPanel::showStatus(const SyncStatus &status)
{
    const S &s = S::current();
    switch (status.state) {
    case SyncState::Off:
        showState(s.sync_state_off());
        break;
    case SyncState::NotOwner:
        showState(s.sync_state_not_owner(status.owner));
        break;
    case SyncState::Syncing:
        break; // the state before stays until the sync tells another
    case SyncState::UpToDate:
        showState(s.sync_state_up_to_date());
        break;
    case SyncState::Waiting:
        showState(s.sync_state_waiting(status.waiting));
        break;
    case SyncState::Offline:
        showState(s.sync_state_offline());
        break;
    case SyncState::SignedOut:
        // Why the password is needed, when the sign-in for sync could not be renewed.
        showState(status.reason.isEmpty() ? s.sync_state_signed_out() : status.reason);
        break;
    case SyncState::Refused:
        showState(s.sync_state_refused(status.reason));
        break;
    }
}

QCoro::Task<std::optional<QByteArray>> SyncPanel::signInForSync()
{
    QPointer<SyncPanel> self(this);
    const QString email = Global::user.email.value_or(QString());
    if (email.isEmpty()) {
        showState(S::current().sync_state_signed_out());
        co_return std::nullopt;
    }
    m_syncNow->setEnabled(false);
    SyncAccess access = co_await SyncCredential().session(email);
    if (self && access.state == SyncAccess::State::NeedsPassword)
        access = co_await SyncPasswordPrompt::signIn(this, email, access.why);
    if (!self)
        co_return std::nullopt;
    m_syncNow->setEnabled(true);
    switch (access.state) {
    case SyncAccess::State::Ready:
        co_return access.cookie;
    case SyncAccess::State::Offline:
        showState(S::current().sync_state_offline());
        break;
    case SyncAccess::State::NeedsPassword:
        showState(SyncCredential::whyText(access.why));
        break;
    }
    co_return std::nullopt;
}

QCoro::Task<> SyncPanel::syncNow()
{
    QPointer<SyncPanel> self(this);
    if (SyncScheduler *scheduler = SyncScheduler::program()) {
        // A sync that cannot sign in by itself asks for the password first.
        if (scheduler->status().state == SyncState::SignedOut) {
            const std::optional<QByteArray> signedIn = co_await signInForSync();
            if (!self || !signedIn)
                co_return;
        }
        scheduler->syncNow();
        co_return;
    }
    const S &s = S::current();
    std::optional<QByteArray> cookie;
    if (const std::optional<QString> current = CookieManager::instance().cookie; current && !current->isEmpty())
        cookie = current->toUtf8();
    else
        cookie = co_await signInForSync();
    const QString email = Global::user.email.value_or(QString());
    if (!self || !cookie || email.isEmpty())
        co_return;
    m_syncNow->setEnabled(false);
    const UrlUtils service;
    const RunSyncClient client(service.baseUrl(), *cookie);
    LibrarySync::Options options{.emailKey = LibrarySync::accountKey(email), .computer = QSysInfo::machineHostName()};
    options.runInUse = [](const QString &code) {
        const ExamSessionService &session = ExamSessionService::instance();
        return session.hasRunToKeep() && session.run().examHistory.exam_test_uniquecode == code;
    };
    LibrarySync librarySync(client, options);
    LibrarySync::Report report;
    try {
        report = co_await librarySync.syncNow();
    } catch (const StoreError &error) {
        if (self) {
            m_syncNow->setEnabled(true);
            showState(QString::fromUtf8(error.what()));
        }
        co_return;
    }
    if (!self)
        co_return;
    m_syncNow->setEnabled(true);
    switch (report.outcome) {
    case LibrarySync::Outcome::Done:
        refresh();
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
