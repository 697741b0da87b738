// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>

class QLockFile;

// The lock of one exam across processes: an import and a deletion of the same unique code never
// run at the same time, in this process or another. A lock file in the data directory's "locks"
// directory, named after a digest of the code; the lock of a process that died is taken over.
class ExamLock
{
public:
    ~ExamLock();
    ExamLock(const ExamLock &) = delete;
    ExamLock &operator=(const ExamLock &) = delete;

    static QString lockFilePath(const QString &uniqueCode);
    // The digest of a unique code that names its lock (and its import's staging entries).
    static QString digestOf(const QString &uniqueCode);

    // Takes the lock, waiting up to `patience` for its holder without blocking the event loop.
    // Throws StoreError naming the lock file when it is still held then or cannot be created.
    static QCoro::Task<std::unique_ptr<ExamLock>> acquire(QString uniqueCode, std::chrono::milliseconds patience);

    // Takes the lock if it is free now, without waiting: null when another holds it or it cannot
    // be created.
    static std::unique_ptr<ExamLock> tryAcquire(const QString &uniqueCode);

    // The same lock named by the digest of the code, for entries that carry only the digest.
    static QCoro::Task<std::unique_ptr<ExamLock>> acquireDigest(QString digest, std::chrono::milliseconds patience);

private:
    static QString lockFilePathOfDigest(const QString &digest);
    static QCoro::Task<std::unique_ptr<ExamLock>> acquireFile(QString path, QString label, std::chrono::milliseconds patience);

    explicit ExamLock(std::unique_ptr<QLockFile> file);

    std::unique_ptr<QLockFile> m_file;
};
