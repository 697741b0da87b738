// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignFile.h"
#include "core/authoring/DesignRecovery.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

namespace {

// The number each "saved N" / "kept N" line printed names, the last of each kind.
struct Printed
{
    long long saved = 0;
    long long kept = 0;
};

Printed lastPrinted(const QByteArray &output)
{
    Printed printed;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            continue;
        if (words.at(0) == "saved")
            printed.saved = words.at(1).toLongLong();
        else if (words.at(0) == "kept")
            printed.kept = words.at(1).toLongLong();
    }
    return printed;
}

long long stepOf(const std::optional<QString> &title)
{
    const QString text = title.value_or(QString());
    return text.startsWith(QLatin1String("Title ")) ? text.mid(6).toLongLong() : 0;
}

} // namespace

class TstDesignerKill : public QObject
{
    Q_OBJECT

private slots:
    // A designer killed at any moment leaves the document it saved either as it was before the
    // save or as the save wrote it, whole; the working state kept for recovery is whole too.
    void aKillLeavesTheOldOrTheNewDocument()
    {
        TestEnvironment environment;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("exam.json"));
        QVERIFY(QFile::copy(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("seed %u", seed);
        const int moments = qEnvironmentVariableIntValue("QUIZMERE_KILL_MOMENTS") > 0
                                ? qEnvironmentVariableIntValue("QUIZMERE_KILL_MOMENTS")
                                : 12;
        for (int i = 0; i < moments; ++i) {
            QProcess designer;
            designer.setProcessChannelMode(QProcess::SeparateChannels);
            designer.start(QStringLiteral(QUIZMERE_EDIT_LOOP), {path});
            QVERIFY(designer.waitForStarted());
            // Let it get past opening and some saves, then kill it wherever it is.
            if (!designer.waitForReadyRead(60000)) {
                designer.kill();
                designer.waitForFinished();
                QFAIL(qPrintable(QStringLiteral("moment %1: the designer printed nothing: %2")
                                     .arg(i)
                                     .arg(QString::fromLocal8Bit(designer.readAllStandardError()))));
            }
            QTest::qWait(int(random.bounded(5u, 120u)));
            ::kill(pid_t(designer.processId()), SIGKILL);
            QVERIFY(designer.waitForFinished(10000));
            const Printed printed = lastPrinted(designer.readAllStandardOutput());

            DesignFile::Opened saved;
            try {
                saved = DesignFile::open(path);
            } catch (const DesignFileError &error) {
                QFAIL(qPrintable(QStringLiteral("moment %1: the saved document is broken: %2").arg(i).arg(error.reason())));
            }
            // The last completed save, or the one after it that was under way.
            const long long step = stepOf(saved.exam.ExamTitle);
            QVERIFY2(step == printed.saved || step == printed.saved + 2 || (printed.saved == 0 && step <= 1),
                     qPrintable(QStringLiteral("moment %1: saved step %2 after printing %3").arg(i).arg(step).arg(printed.saved)));
            QCOMPARE(saved.exam.Questions.size(), 8);

            // Work kept and not saved since is in the kept state (a later save removes it).
            const QList<DesignRecovery::Kept> kept = DesignRecovery::leftBehind();
            if (printed.kept > step) {
                QVERIFY2(!kept.isEmpty(), qPrintable(QStringLiteral("moment %1: nothing kept after 'kept %2'").arg(i).arg(printed.kept)));
                QVERIFY(stepOf(kept.first().exam.ExamTitle) >= printed.kept);
            }
            for (const DesignRecovery::Kept &state : kept)
                QFile::remove(state.file);
        }
    }
};

QTEST_GUILESS_MAIN(TstDesignerKill)
#include "tst_designerkill.moc"
