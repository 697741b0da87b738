// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignRecovery.h"

#include "core/app/AppPaths.h"
#include "core/authoring/DesignFile.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/ExamJsonText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <signal.h>

namespace {

// The absolute path is hashed, so a document opened by a relative path gets the same file as by
// its full one. The first 16 hex digits make a short name free of path separators. With no path,
// process 4242 gets "new-4242.json".
QString fileFor(const QString &documentPath)
{
    const QString key = documentPath.isEmpty()
                            ? QStringLiteral("new-%1").arg(QCoreApplication::applicationPid())
                            : QString::fromLatin1(QCryptographicHash::hash(QFileInfo(documentPath).absoluteFilePath().toUtf8(),
                                                                           QCryptographicHash::Sha1)
                                                      .toHex()
                                                      .left(16));
    return QDir(DesignRecovery::folder()).filePath(key + QStringLiteral(".json"));
}

} // namespace

// m_file is computed from m_documentPath, not from the parameter, which has been moved from by
// then. This relies on m_documentPath being declared before m_file in the class.
DesignRecovery::DesignRecovery(QString documentPath)
    : m_documentPath(std::move(documentPath)), m_file(fileFor(m_documentPath))
{
}

QString DesignRecovery::folder()
{
    return QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("designer-recovery"));
}

void DesignRecovery::setDocumentPath(const QString &documentPath)
{
    // An unchanged path returns early, so the state already kept for it survives.
    if (documentPath == m_documentPath)
        return;
    // Must run before m_file changes: discard removes the file m_file names, and afterwards the
    // old state could no longer be found. Nothing is kept under the new path until the next keep.
    discard();
    m_documentPath = documentPath;
    m_file = fileFor(documentPath);
}

QString DesignRecovery::keep(const Exam &exam, const QString &pictureFolder) const
{
    // mkpath also succeeds when the folder is already there, so this can run at every keep.
    if (!QDir().mkpath(folder()))
        return QStringLiteral("%1: cannot create the folder").arg(folder());
    nlohmann::ordered_json state;
    state["documentPath"] = m_documentPath.toStdString();
    state["pictureFolder"] = pictureFolder.toStdString();
    // leftBehind uses the process number to tell a running designer's state from a leftover.
    state["pid"] = QCoreApplication::applicationPid();
    // Kept in UTC, so that sorting by time holds across a change of time zone.
    state["keptAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    state["exam"] = exam.toJson();
    return DesignFile::writeWhole(m_file, QByteArray::fromStdString(ExamJsonText::compact(state)));
}

void DesignRecovery::discard() const
{
    // Removing a file that does not exist merely returns false, so discard may be called when
    // nothing was kept.
    QFile::remove(m_file);
}

// Only reads: the files stay on disk, and each entry's file member tells the caller which one it
// came from.
QList<DesignRecovery::Kept> DesignRecovery::leftBehind()
{
    QList<Kept> kept;
    const QDir dir(folder());
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        try {
            // A missing "pid" reads as 0, which the test below takes for a leftover.
            const nlohmann::ordered_json state = ExamJsonText::parse(file.readAll(), true);
            // The state of a designer that still runs (this one too) is that designer's, not a leftover.
            const qint64 pid = state.value("pid", qint64(0));
            // Signal 0 delivers nothing and only asks whether the process can be signalled. The
            // pid > 0 test comes first because kill treats 0 and negative numbers as process
            // groups.
            if (pid > 0 && (pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0))
                continue;
            Kept entry;
            entry.file = info.filePath();
            entry.documentPath = QString::fromStdString(state.value("documentPath", std::string()));
            entry.pictureFolder = QString::fromStdString(state.value("pictureFolder", std::string()));
            entry.keptAt = QDateTime::fromString(QString::fromStdString(state.value("keptAt", std::string())), Qt::ISODateWithMs);
            // Unlike the fields above, the exam has no default: at() throws when it is missing,
            // and the catch below skips this file alone.
            entry.exam = AxoHandle::examFromDocument(state.at("exam"));
            kept.append(std::move(entry));
        } catch (const std::exception &) {
            continue; // half a state is worth nothing: the file was written whole or not at all
        }
    }
    std::sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.keptAt > b.keptAt; });
    return kept;
}
