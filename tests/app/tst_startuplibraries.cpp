// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QtTest>

// The program's start-up up to the splash screen's first frame, in a process of its own (the
// probe runs the same steps as main): the libraries of what the first screen does not use are
// opened later, on first use, and are not mapped yet.
class TestStartupLibraries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment env;
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUIZMERE_PROBE_LIBRARIES"), QStringLiteral("1"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(QUIZMERE_STARTUP_PROBE), {});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        m_libraries = probe.readAllStandardError();
        QVERIFY2(m_libraries.contains("libraries mapped"), m_libraries.constData());
    }

    void mappedAtTheFirstFrame_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<bool>("mapped");
        // What the splash screen itself needs: the list is the process's own.
        QTest::newRow("Qt Widgets") << QByteArray("/libQt6Widgets.so") << true;
        QTest::newRow("libcurl") << QByteArray("/libcurl") << false;
        QTest::newRow("Qt Network") << QByteArray("/libQt6Network.so") << false;
        QTest::newRow("Qt Charts") << QByteArray("/libQt6Charts.so") << false;
        QTest::newRow("Qt OpenGL and OpenGL Widgets") << QByteArray("/libQt6OpenGL") << false;
        QTest::newRow("Qt Print Support") << QByteArray("/libQt6PrintSupport.so") << false;
        QTest::newRow("libcrypto") << QByteArray("/libcrypto.so") << false;
    }

    void mappedAtTheFirstFrame()
    {
        QFETCH(QByteArray, library);
        QFETCH(bool, mapped);
        QVERIFY2(m_libraries.contains(library) == mapped, m_libraries.constData());
    }

private:
    QByteArray m_libraries;
};

QTEST_GUILESS_MAIN(TestStartupLibraries)
#include "tst_startuplibraries.moc"
