// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/IncomingFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the whole file, or the marker "(none)" when it cannot be opened, so one comparison covers
// both the bytes and a missing file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Hidden and system entries are asked for because QDir leaves them out by default, and a leftover
// temporary file could then go unseen.
QStringList entries(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Each test points an IncomingFile into its own temporary folder, takes it through open, write and
// perhaps place, then judges it by what is on disk. An empty string from open or place means
// success.
class TestIncomingFile : public QObject
{
    Q_OBJECT

private slots:
    // The place holds the old file or the whole new one, and nothing else is left in the folder.
    void placedWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: nothing there
        QTest::addColumn<bool>("placed");
        QTest::addColumn<QByteArray>("after");
        const QByteArray fresh = QByteArray("picture bytes ").repeated(5000);
        QTest::newRow("new place") << QByteArray() << true << fresh;
        QTest::newRow("over a file") << QByteArray("older") << true << fresh;
        QTest::newRow("dropped, nothing there") << QByteArray() << false << QByteArray("(none)");
        QTest::newRow("dropped, file kept") << QByteArray("older") << false << QByteArray("older");
    }
    void placedWholeOrNotAtAll()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, placed);
        QFETCH(QByteArray, after);
        QTemporaryDir directory;
        const QString target = directory.filePath(QStringLiteral("q1.jpg"));
        if (!before.isEmpty()) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        {
            // The inner block ends the object's life before the final checks. In the dropped rows
            // place is never called, so the cleanup must have happened by the end of the
            // destructor.
            IncomingFile incoming(target);
            QCOMPARE(incoming.open(), QString());
            const QByteArray fresh = QByteArray("picture bytes ").repeated(5000);
            // The 70000 bytes go in as four pieces of 16384 and a last one of 4464, so the joins
            // between writes are tested too.
            for (qsizetype at = 0; at < fresh.size(); at += 16384)
                QVERIFY(incoming.write(fresh.constData() + at, std::min<qsizetype>(16384, fresh.size() - at)));
            // Until it is placed, the place keeps what it had.
            QCOMPARE(contents(target), before.isEmpty() ? QByteArray("(none)") : before);
            if (placed)
                QCOMPARE(incoming.place(), QString());
        }
        QCOMPARE(contents(target), after);
        QCOMPARE(entries(directory.path()), after == "(none)" ? QStringList() : QStringList{QStringLiteral("q1.jpg")});
    }

    void missingFolderIsNamed()
    {
        QTemporaryDir directory;
        IncomingFile incoming(directory.filePath(QStringLiteral("absent/q1.jpg")));
        const QString error = incoming.open();
        QVERIFY2(error.startsWith(QStringLiteral("cannot create a temporary file in ")), qPrintable(error));
        QVERIFY(entries(directory.path()).isEmpty());
    }

    void placeTakenByAFolderFails()
    {
        QTemporaryDir directory;
        const QString target = directory.filePath(QStringLiteral("q1.jpg"));
        // A folder holding the target's name lets open and write succeed, so the failure comes
        // only at the final move.
        QVERIFY(QDir().mkdir(target));
        IncomingFile incoming(target);
        QCOMPARE(incoming.open(), QString());
        QVERIFY(incoming.write("x", 1));
        const QString error = incoming.place();
        QVERIFY2(error.startsWith(QStringLiteral("cannot move the download to ")), qPrintable(error));
        // The folder stays, and no hidden copy is left beside it.
        QCOMPARE(entries(directory.path()), QStringList{QStringLiteral("q1.jpg")});
        // The listing shows files and folders alike, so the name alone would not prove that the
        // folder survived.
        QVERIFY(QFileInfo(target).isDir());
    }
};

QTEST_GUILESS_MAIN(TestIncomingFile)
#include "tst_incomingfile.moc"
