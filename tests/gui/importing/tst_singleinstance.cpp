// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "ImportScreenDriver.h"
#include "support/TestEnvironment.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/intake/SingleInstanceHost.h"
#include "core/store/ExamRepository.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the store from the test process itself, so an import made by any of the started programs
// on the same data directory shows up here. The codes are sorted, so the comparisons do not depend
// on the order of the query. An exam without a code is kept as an empty string and would make them
// fail.
QStringList importedCodes()
{
    QStringList codes;
    for (const ExamList &exam : SyncWait::wait(ExamRepository::instance().queryAllExams()))
        codes.append(exam.exam_uniquecode.value_or(QString()));
    codes.sort();
    return codes;
}

} // namespace

// Two real processes of the program on one data directory and runtime directory.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsItsFilesToTheRunningInstance()
    {
        TestEnvironment env;
        QTemporaryDir runtime;
        // Set before the first start: a QProcess without an environment of its own inherits this
        // process's, and the socket path asked for below has to be the one the programs use.
        env.setVariable("XDG_RUNTIME_DIR", runtime.path());
        env.setVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
        // A stored, active login: the running program accepts files.
        Global::init();
        ImportScreens::signIn();
        Global::saveProfile();
        const QString examDirectory = env.path(QStringLiteral("downloads"));
        // Each file is opened by a different start below, so its code tells which start delivered
        // it. The space in this name must survive the way to the running program.
        AxoTestFiles::write(examDirectory + QStringLiteral("/first exam.axo"),
                            AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("HAND-1"))));
        AxoTestFiles::write(examDirectory + QStringLiteral("/second.AXO"),
                            AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("HAND-2"))));
        AxoTestFiles::write(examDirectory + QStringLiteral("/third.axo"),
                            AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("HAND-3"))));
        const QString socketPath = SingleInstanceHost::defaultSocketPath();

        QProcess first;
        first.setProcessChannelMode(QProcess::SeparateChannels);
        first.start(QStringLiteral(QUIZMERE_PROGRAM), {});
        QVERIFY(first.waitForStarted());
        // The socket shows that the first program is listening. Without this wait the second start
        // could find nobody to hand its file to.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath), 10000);

        // A second start from the file manager, with a path relative to its own directory.
        QProcess second;
        // The first program runs in another working directory, so a bare "first exam.axo" would be
        // looked up in the wrong place there.
        second.setWorkingDirectory(examDirectory);
        second.start(QStringLiteral(QUIZMERE_PROGRAM), {QStringLiteral("first exam.axo")});
        // A start that became an instance of its own would keep running and time out here.
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(importedCodes(), QStringList{"HAND-1"}, 15000);

        // Something on the socket that is no list of paths changes nothing.
        {
            QLocalSocket stranger;
            stranger.connectToServer(socketPath);
            QVERIFY(stranger.waitForConnected(3000));
            stranger.write("{\"method\":\"onFileOpened\",\"path\":\"/etc/passwd\"}\n");
            QVERIFY(stranger.waitForBytesWritten(3000));
            // The test does not close its end, so the unconnected state means that the running
            // program hung up.
            QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        }
        QCOMPARE(first.state(), QProcess::Running);

        QProcess third;
        third.start(QStringLiteral(QUIZMERE_PROGRAM), {examDirectory + QStringLiteral("/second.AXO")});
        QVERIFY(third.waitForFinished(15000));
        QCOMPARE(third.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(importedCodes(), (QStringList{"HAND-1", "HAND-2"}), 15000);

        // A crash leaves the socket behind; the next start takes its place and opens its file.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        // Without the leftover socket the fourth start would be an ordinary first start and prove
        // nothing about a crash.
        QVERIFY(QFileInfo::exists(socketPath));
        const QByteArray firstLog = first.readAllStandardError();
        QVERIFY2(firstLog.contains("ignored a message that is not a list of paths"), firstLog.constData());

        QProcess fourth;
        fourth.start(QStringLiteral(QUIZMERE_PROGRAM), {examDirectory + QStringLiteral("/third.axo")});
        // Only the start is awaited, not the end: this program becomes the running instance and
        // stays up.
        QVERIFY(fourth.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(importedCodes(), (QStringList{"HAND-1", "HAND-2", "HAND-3"}), 15000);
        QCOMPARE(fourth.state(), QProcess::Running);
        fourth.kill();
        fourth.waitForFinished(5000);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
