// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamRepository.h"
#include "core/common/SyncWait.h"
#include "support/TestEnvironment.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

ExamHistory savedRun(const QString &fullExam)
{
    ExamHistory record;
    record.exam_uniquecode = QStringLiteral("AZ-900-u");
    record.not_finish = 1;
    record.full_exam = fullExam;
    record.full_exam_answer = QString();
    record.exam_setting = QStringLiteral("{}");
    return record;
}

// Rows of exam_history seen through a connection of its own on the file at path.
QList<std::pair<qint64, QString>> runsInFile(const QString &path)
{
    QList<std::pair<qint64, QString>> runs;
    const QString name = QStringLiteral("store-writing-test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return runs;
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT id, full_exam FROM exam_history ORDER BY id"))) {
            while (query.next())
                runs.append({query.value(0).toLongLong(), query.value(1).toString()});
        }
    }
    QSqlDatabase::removeDatabase(name);
    return runs;
}

} // namespace

class TestStoreWriting : public QObject
{
    Q_OBJECT

private slots:
    void textsKeepEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("embedded NUL") << QString::fromUtf16(u"ab\u0000cd", 5);
        QTest::newRow("beyond the basic plane") << QString::fromUtf8("exam \xF0\x9F\x93\x9D \xE6\x97\xA5\xE6\x9C\xAC");
        QTest::newRow("long") << QStringLiteral("QUJDRA==").repeated(500000);
    }

    // Texts are bound and read as UTF-8 with their length, never up to a NUL or per UTF-16 unit.
    void textsKeepEveryCharacter()
    {
        QFETCH(QString, text);
        TestEnvironment env;
        ExamRepository &repository = ExamRepository::instance();
        ExamHistory record = savedRun(text);
        record.id = SyncWait::wait(repository.insertExamHistory(record));
        QCOMPARE(SyncWait::wait(repository.queryAllExamsHistoryWithCopies()), QList<ExamHistory>{record});

        // Saved again in place: the update binds the same way.
        record.exam_title = text;
        QCOMPARE(SyncWait::wait(repository.insertExamHistory(record)), 1);
        const QList<ExamHistory> stored = SyncWait::wait(repository.queryAllExamsHistoryWithCopies());
        QCOMPARE(stored, QList<ExamHistory>{record});
        QVERIFY(!stored.first().full_exam->isNull());
    }

    // Another connection (the command-line tool, a second window) reads saves at once, while the
    // database stays open here.
    void savesAreSeenByAnotherConnection()
    {
        TestEnvironment env;
        ExamRepository &repository = ExamRepository::instance();
        const qint64 first = SyncWait::wait(repository.insertExamHistory(savedRun(QStringLiteral("first"))));
        ExamHistory second = savedRun(QStringLiteral("second"));
        second.id = SyncWait::wait(repository.insertExamHistory(second));
        second.full_exam = QStringLiteral("second, saved again");
        QCOMPARE(SyncWait::wait(repository.insertExamHistory(second)), 1);

        const QList<std::pair<qint64, QString>> expected = {{first, QStringLiteral("first")},
                                                            {*second.id, QStringLiteral("second, saved again")}};
        QCOMPARE(runsInFile(DbHelper::databasePath()), expected);
    }

    // Once the database is closed, the database file alone holds every save: a copy of just
    // that file (a backup, a move to another machine) loses nothing.
    void closedDatabaseFileAloneHoldsEverySave()
    {
        TestEnvironment env;
        ExamRepository &repository = ExamRepository::instance();
        const QString big = QStringLiteral("QUJDRA==").repeated(100000);
        const qint64 first = SyncWait::wait(repository.insertExamHistory(savedRun(big)));
        const qint64 second = SyncWait::wait(repository.insertExamHistory(savedRun(QStringLiteral("small"))));
        DbHelper::reset();

        const QString copy = env.path(QStringLiteral("copy/axosimulator.db"));
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        QVERIFY(QFile::copy(DbHelper::databasePath(), copy));
        const QList<std::pair<qint64, QString>> expected = {{first, big}, {second, QStringLiteral("small")}};
        QCOMPARE(runsInFile(copy), expected);

        // And the program finds them again on its next opening.
        QCOMPARE(SyncWait::wait(repository.queryAllExamsHistoryWithCopies()).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestStoreWriting)
#include "tst_storewriting.moc"
