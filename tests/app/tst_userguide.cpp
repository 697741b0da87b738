// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/UserGuide.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks how the programs find their user guide. One test builds a small install tree in a
// temporary directory and asks UserGuide::pathFrom() which guide it picks; the other runs both
// real programs with --help and looks at the last line. The second needs the guide to exist in the
// source tree.
const QString sourceGuide = QStringLiteral(QUIZMERE_SOURCE_DIR "/docs/user-guide.md");

// Creates missing parent directories too. A failed check here marks the test as failed but returns
// only from this helper.
void writeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Guide\n");
}

} // namespace

class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    // A program installed under a prefix reads the guide installed with it; a program in a build
    // tree reads the one in its sources.
    void pathFrom_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("inSources");
        QTest::addColumn<QString>("expected");
        // Both guides exist here, so this row is the one that shows which is preferred.
        QTest::newRow("installed guide first") << true << true << "installed";
        QTest::newRow("sources without an installed guide") << false << true << "sources";
        QTest::newRow("neither") << false << false << "";
    }

    // The "expected" column holds a word, not a path, because the temporary prefix is known only
    // once the test runs; it is turned into a path before the comparison.
    void pathFrom()
    {
        QFETCH(bool, installed);
        QFETCH(bool, inSources);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        const QString installedGuide = prefix.filePath(QStringLiteral("share/doc/quizmere/user-guide.md"));
        const QString sources = prefix.filePath(QStringLiteral("src/docs/user-guide.md"));
        // The program's directory is made in every row, so the rows differ only in which guides
        // exist.
        QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
        if (installed)
            writeFile(installedGuide);
        if (inSources)
            writeFile(sources);

        const QString found = UserGuide::pathFrom(prefix.filePath(QStringLiteral("bin")), sources);
        const QString wanted = expected == QLatin1String("installed") ? installedGuide
            : expected == QLatin1String("sources")                   ? sources
                                                                     : QString();
        QCOMPARE(found, wanted);
    }

    // Both programs end their help with the guide of this build, and print it without a display.
    void helpNamesTheGuide_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("quizmere") << QStringLiteral(QUIZMERE_PROGRAM);
        QTest::newRow("quizmere-cli") << QStringLiteral(QUIZMERE_CLI);
    }

    void helpNamesTheGuide()
    {
        QFETCH(QString, program);
        QVERIFY(QFile::exists(sourceGuide));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With both display variables gone and the xcb platform demanded, a program that set up
        // its windows before answering --help could not start, and the test would fail.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(30000));
        // Checked before the exit code, which means something only after a normal exit.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        // The guide must be the very last line. cleanPath() removes any ".." from the source path
        // so that both sides have one spelling.
        QVERIFY2(out.endsWith(QStringLiteral("\nUser guide: ") + QDir::cleanPath(sourceGuide) + QLatin1Char('\n')),
                 qPrintable(out));
    }
};

// Runs without a GUI application, so the test needs no display itself.
QTEST_GUILESS_MAIN(TestUserGuide)
#include "tst_userguide.moc"
