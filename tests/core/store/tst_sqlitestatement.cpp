// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/SqliteStatement.h"

#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

class TestSqliteStatement : public QObject
{
    Q_OBJECT

private slots:
    // SQLite refuses to close a connection while a statement on it is not finalized, and the
    // connection then stays open for good. A thread that ends keeping statements must not hold
    // up the connection's closing.
    void statementsKeptByAnEndedThreadLetTheConnectionClose()
    {
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        const QString name = QStringLiteral("kept-by-a-thread");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(directory.filePath(QStringLiteral("kept.db")));
            QVERIFY(db.open());
            bool stepped = false;
            std::thread worker([&db, &stepped] {
                SqliteStatement statement(db, QStringLiteral("SELECT 1"), SqliteStatement::Reuse::Kept);
                stepped = statement.step();
            });
            worker.join();
            QVERIFY(stepped);
            db.close();
            QCOMPARE(db.lastError().text(), QString());
        }
        QSqlDatabase::removeDatabase(name);
    }
};

QTEST_GUILESS_MAIN(TestSqliteStatement)
#include "tst_sqlitestatement.moc"
