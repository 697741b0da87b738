// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppPaths.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <csignal>

// The real program told to quit by a signal, as the desktop does at logout or shutdown and a
// terminal with Ctrl+C: it closes as its window's close does, stores its placement and ends
// with 0 within 5 seconds.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void closesAndKeepsThePlacement_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void closesAndKeepsThePlacement()
    {
        QFETCH(int, signalNumber);
        TestEnvironment env;
        const QString preferences = AppPaths::preferencesFile();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(QUIZMERE_PROGRAM), {});
        QVERIFY(program.waitForStarted(10000));
        // Up once its first start has been noted in the preferences and its loop runs.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(preferences)
                                     && QSettings(preferences, QSettings::IniFormat).contains(QStringLiteral("firstRun")),
                                 20000);
        QTest::qWait(1500);
        QVERIFY(!QSettings(preferences, QSettings::IniFormat).contains(QStringLiteral("windowGeometry")));

        QElapsedTimer clock;
        clock.start();
        QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        QVERIFY(program.waitForFinished(5000));
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString placement = QSettings(preferences, QSettings::IniFormat).value(QStringLiteral("windowGeometry")).toString();
        QVERIFY2(placement.contains(QStringLiteral("\"width\":1280")), qPrintable(placement));
    }
};

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
