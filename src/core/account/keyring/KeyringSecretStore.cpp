// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/keyring/KeyringSecretStore.h"

#include <QCoroSignal>
#include <QDebug>

#include <qt6keychain/keychain.h>

#include <memory>

// Runs each keyring operation as a QtKeychain job awaited in a coroutine. read(), write() and
// remove() make a job, pass it through ran() with the store's patience, and turn its end into an
// Outcome with ended(), or with timedOut() when no end came in time.
const QString KeyringSecretStore::serviceName = QStringLiteral("Quizmere sync");

namespace {

using Outcome = SecretStore::Outcome;

// A job of ours, made to be awaited: it deletes itself only when it outlasted our patience.
template<typename JobType>
std::unique_ptr<JobType> job(const QString &key)
{
    auto made = std::make_unique<JobType>(KeyringSecretStore::serviceName);
    // QtKeychain jobs delete themselves after finishing by default, which would free this one a
    // second time beside its unique_ptr.
    made->setAutoDelete(false);
    made->setInsecureFallback(false);
    made->setKey(key);
    return made;
}

// Starts the job and waits for its end. False when it did not end within the patience: it is
// then let go, to delete itself when it finishes.
template<typename JobType>
QCoro::Task<bool> ran(std::unique_ptr<JobType> &running, std::chrono::milliseconds patience)
{
    // The wait is set up before start(), so that an end signalled early is not missed.
    auto done = qCoro(static_cast<QKeychain::Job *>(running.get()), &QKeychain::Job::finished, patience);
    running->start();
    const auto ended = co_await std::move(done);
    if (ended.has_value())
        co_return true;
    // A job still running must not be destroyed, so ownership passes from the pointer to the job
    // itself. The caller's pointer is null afterwards and must not be used.
    running->setAutoDelete(true);
    running.release();
    co_return false;
}

Outcome failed(const char *what, const QString &detail)
{
    qDebug().noquote() << "keyring:" << what << "failed:" << detail;
    return Outcome{Outcome::Kind::NoKeyring, QString(), detail};
}

Outcome timedOut(const char *what)
{
    return failed(what, QStringLiteral("the keyring did not answer"));
}

Outcome ended(const QKeychain::Job &job, const char *what)
{
    // A missing entry is an ordinary answer. Any other error, a refused access included, becomes
    // NoKeyring with the job's text as detail.
    switch (job.error()) {
    case QKeychain::NoError:
        return Outcome{Outcome::Kind::Done, QString(), QString()};
    case QKeychain::EntryNotFound:
        return Outcome{Outcome::Kind::NotFound, QString(), QString()};
    default:
        return failed(what, job.errorString());
    }
}

} // namespace

KeyringSecretStore::KeyringSecretStore(std::chrono::milliseconds patience)
    : m_patience(patience)
{
}

QCoro::Task<Outcome> KeyringSecretStore::read(QString key)
{
    auto reader = job<QKeychain::ReadPasswordJob>(key);
    if (!co_await ran(reader, m_patience))
        co_return timedOut("read");
    Outcome outcome = ended(*reader, "read");
    // Filled in only on success, so the other outcomes carry no secret.
    if (outcome.kind == Outcome::Kind::Done)
        outcome.secret = reader->textData();
    co_return outcome;
}

QCoro::Task<Outcome> KeyringSecretStore::write(QString key, QString secret)
{
    auto writer = job<QKeychain::WritePasswordJob>(key);
    writer->setTextData(secret);
    if (!co_await ran(writer, m_patience))
        co_return timedOut("write");
    co_return ended(*writer, "write");
}

QCoro::Task<Outcome> KeyringSecretStore::remove(QString key)
{
    auto remover = job<QKeychain::DeletePasswordJob>(key);
    if (!co_await ran(remover, m_patience))
        co_return timedOut("remove");
    co_return ended(*remover, "remove");
}
