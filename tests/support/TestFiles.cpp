// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace TestFiles {

QByteArray read(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one give the same result, so a test that must tell them apart
    // needs its own existence check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    // On failure QVERIFY returns from this function only, so the caller keeps running with the
    // test already marked failed.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

bool copyTree(const QString &from, const QString &to)
{
    // mkpath() also succeeds on an existing directory, so the exists() check is what prevents
    // merging into one.
    if (QFileInfo::exists(to) || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // With from "/a" and to "/x", "/a/b/c" becomes "/x/b/c".
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        bool copied = false;
        // Tested before isDir(), which follows links: a link to a directory would otherwise become
        // an empty real directory.
        if (info.isSymLink())
            copied = QFile::link(info.symLinkTarget(), target);
        else if (info.isDir())
            copied = QDir().mkpath(target);
        else
            copied = QFile::copy(path, target);
        // Entries copied so far stay in place.
        if (!copied)
            return false;
    }
    return true;
}

QStringList listTree(const QString &directory)
{
    QStringList entries;
    QDirIterator it(directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(directory).relativeFilePath(path);
        entries << (info.isDir() && !info.isSymLink() ? relative + QLatin1Char('/')
                                                      : QStringLiteral("%1 %2").arg(relative).arg(info.size()));
    }
    // Iteration order is unspecified; sorting makes two listings comparable.
    entries.sort();
    return entries;
}

} // namespace TestFiles
