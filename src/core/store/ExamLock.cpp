// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/ExamLock.h"

#include "core/app/AppPaths.h"
#include "core/store/StoreError.h"
#include "core/store/StoreFiles.h"

#include <QCoroTimer>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

// Guards one exam across processes with a lock file whose name is derived from the exam's unique
// code. Both acquire functions end in acquireFile(), which polls until the lock is free or the
// patience runs out, while tryAcquire() makes a single attempt. The lock is held as long as the
// returned object lives.
ExamLock::ExamLock(std::unique_ptr<QLockFile> file)
    : m_file(std::move(file))
{
}

// Destroying the QLockFile releases the lock.
ExamLock::~ExamLock() = default;

QString ExamLock::digestOf(const QString &uniqueCode)
{
    // The hex digest gives a name of 32 characters that is valid in a path whatever the code
    // contains.
    return QString::fromLatin1(QCryptographicHash::hash(uniqueCode.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString ExamLock::lockFilePath(const QString &uniqueCode)
{
    return lockFilePathOfDigest(digestOf(uniqueCode));
}

QString ExamLock::lockFilePathOfDigest(const QString &digest)
{
    return QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("locks/exam-") + digest + QStringLiteral(".lock"));
}

QCoro::Task<std::unique_ptr<ExamLock>> ExamLock::acquire(QString uniqueCode, std::chrono::milliseconds patience)
{
    co_return co_await acquireFile(lockFilePath(uniqueCode), uniqueCode, patience);
}

std::unique_ptr<ExamLock> ExamLock::tryAcquire(const QString &uniqueCode)
{
    const QString path = lockFilePath(uniqueCode);
    // Any failure gives nullptr here, so the caller cannot tell a busy lock from a folder that
    // could not be created.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return nullptr;
    auto file = std::make_unique<QLockFile>(path);
    file->setStaleLockTime(0);
    if (!file->tryLock(0))
        return nullptr;
    return std::unique_ptr<ExamLock>(new ExamLock(std::move(file)));
}

QCoro::Task<std::unique_ptr<ExamLock>> ExamLock::acquireDigest(QString digest, std::chrono::milliseconds patience)
{
    // Only the digest is known here, so it also stands for the exam in the error message.
    co_return co_await acquireFile(lockFilePathOfDigest(digest), digest, patience);
}

QCoro::Task<std::unique_ptr<ExamLock>> ExamLock::acquireFile(QString path, QString label, std::chrono::milliseconds patience)
{
    StoreFiles::makeDirectories(QFileInfo(path).absolutePath());
    auto file = std::make_unique<QLockFile>(path);
    // Only a holder that is no longer running loses its lock, however long it holds it.
    file->setStaleLockTime(0);
    const QDeadlineTimer deadline(patience);
    for (;;) {
        // Tried before the deadline is looked at, so even a patience of zero gets one attempt.
        if (file->tryLock(0))
            co_return std::unique_ptr<ExamLock>(new ExamLock(std::move(file)));
        // Waiting would not cure this error or the next; only a lock held elsewhere goes on to the
        // deadline.
        if (file->error() == QLockFile::PermissionError)
            throw StoreError(QStringLiteral("cannot create the lock file %1: %2").arg(path, StoreFiles::errorText(EACCES)));
        if (file->error() == QLockFile::UnknownError)
            throw StoreError(QStringLiteral("cannot create the lock file %1").arg(path));
        if (deadline.hasExpired())
            break;
        // Suspends the coroutine instead of blocking the thread. A patience of 120 ms gives
        // attempts at about 0, 50, 100 and 150 ms.
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    }
    throw StoreError(QStringLiteral("the exam \"%1\" is being imported or deleted by another process (lock file %2)")
                         .arg(label, path));
}
