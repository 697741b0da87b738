// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/LoginSessionPolicy.h"
#include "core/app/User.h"
#include "core/common/JsonReadError.h"

#include <QtTest>

using nlohmann::ordered_json;

// Checks the JSON form of User, the text form of Timestamp and the validity rule of
// LoginSessionPolicy. The tests share no state and touch no files: each builds its own values in
// memory. Most are table-driven, with a _data slot supplying the rows for the test of the same
// name.
class TestUser : public QObject
{
    Q_OBJECT

private slots:
    void writesKeysInOrderWithTokenNull()
    {
        User user;
        user.name = QStringLiteral("Ann");
        user.email = QStringLiteral("ann@example.com");
        user.login = QStringLiteral("ann@example.com");
        user.token = QStringLiteral("secret-token");
        user.total_exmas = 0;
        const ordered_json json = user.toJson();
        // Comparing the whole text fixes the key order, which ordered_json keeps as inserted, as
        // well as the nulls for unset times. The count is written as a string, "0".
        QCOMPARE(QString::fromStdString(json.dump()),
                 QStringLiteral(R"({"name":"Ann","email":"ann@example.com","login":"ann@example.com",)"
                                R"("token":null,"createtime":null,"total_exmas":"0","lastLogin":null})"));
    }

    void dateTimeTextForm_data()
    {
        QTest::addColumn<qint64>("extraMicros");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("milliseconds only") << qint64(0) << false << QStringLiteral(".123");
        // The extra microseconds come on top of the 123 milliseconds of the base time: 456 gives
        // .123456, and 7 is padded to .123007. With none, three digits are written.
        QTest::newRow("microseconds") << qint64(456) << false << QStringLiteral(".123456");
        QTest::newRow("utc") << qint64(0) << true << QStringLiteral(".123Z");
        QTest::newRow("utc with microseconds") << qint64(7) << true << QStringLiteral(".123007Z");
    }
    void dateTimeTextForm()
    {
        QFETCH(qint64, extraMicros);
        QFETCH(bool, utc);
        QFETCH(QString, suffix);
        // Built in the same zone the Timestamp will use, so the text reads 14:07:09 wherever the
        // test runs. QDateTime holds milliseconds only, which is why the microseconds are added
        // afterwards.
        const QDateTime base(QDate(2024, 3, 5), QTime(14, 7, 9, 123), utc ? Qt::UTC : Qt::LocalTime);
        const Timestamp time = Timestamp::fromMicrosSinceEpoch(base.toMSecsSinceEpoch() * 1000 + extraMicros, utc);
        QCOMPARE(time.toText(), QStringLiteral("2024-03-05 14:07:09") + suffix);
        // The written text must parse back to an equal value, so no digits may be lost on the way.
        const auto reread = Timestamp::parse(time.toText());
        QVERIFY(reread.has_value());
        QCOMPARE(*reread, time);
    }

    void parsesIsoForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Text without a zone is taken as local time, and a date alone as local midnight.
        QTest::newRow("T separator") << QStringLiteral("2024-03-05T14:07:09")
                                     << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
        QTest::newRow("date only") << QStringLiteral("2024-03-05")
                                   << QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime);
        // The offset is subtracted: 14:07:09 at +02:00 is 12:07:09 UTC.
        QTest::newRow("offset") << QStringLiteral("2024-03-05T14:07:09+02:00")
                                << QDateTime(QDate(2024, 3, 5), QTime(12, 7, 9), Qt::UTC);
    }
    void parsesIsoForms()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = Timestamp::parse(text);
        QVERIFY(parsed.has_value());
        // Compares moments in time, not their zones, so a result held in another zone still
        // matches.
        QCOMPARE(parsed->toDateTime().toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    // A count that cannot be used becomes 0, while a wrong type or bad date in a name, login or
    // time field makes the whole profile unreadable. A null QString in the login column means that
    // no login is expected.
    void readingRules_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("login");
        QTest::addColumn<qint64>("total");
        QTest::newRow("login falls back to email")
            << R"({"email":"a@b.cd","login":null})" << true << "a@b.cd" << qint64(0);
        QTest::newRow("login present") << R"({"email":"a@b.cd","login":"ann"})" << true << "ann" << qint64(0);
        QTest::newRow("neither") << R"({})" << true << QString() << qint64(0);
        QTest::newRow("count as number") << R"({"login":"x","total_exmas":5})" << true << "x" << qint64(5);
        QTest::newRow("count as string") << R"({"login":"x","total_exmas":"5"})" << true << "x" << qint64(5);
        QTest::newRow("count not numeric") << R"({"login":"x","total_exmas":"five"})" << true << "x" << qint64(0);
        // A fraction is not cut to 5; it counts as unusable and gives 0.
        QTest::newRow("count real") << R"({"login":"x","total_exmas":5.5})" << true << "x" << qint64(0);
        QTest::newRow("stored token still read") << R"({"login":"x","token":"t"})" << true << "x" << qint64(0);
        QTest::newRow("name not a string") << R"({"login":"x","name":3})" << false << QString() << qint64(0);
        QTest::newRow("login not a string") << R"({"login":true})" << false << QString() << qint64(0);
        QTest::newRow("createtime not a date")
            << R"({"login":"x","createtime":"yesterday"})" << false << QString() << qint64(0);
        QTest::newRow("lastLogin a number") << R"({"login":"x","lastLogin":17})" << false << QString() << qint64(0);
    }
    void readingRules()
    {
        QFETCH(QString, json);
        QFETCH(bool, readable);
        QFETCH(QString, login);
        QFETCH(qint64, total);
        try {
            // The JSON in the rows has to be well formed: a syntax error raises the library's own
            // exception, which the handler below does not catch.
            const User user = User::fromJson(ordered_json::parse(json.toStdString()));
            // Reached only if nothing was thrown, so a row that should be unreadable fails here;
            // the handler covers the opposite case.
            QVERIFY(readable);
            QCOMPARE(user.login.value_or(QString()), login);
            // The line above cannot tell a missing login from an empty one, since QCOMPARE treats
            // null and empty strings as equal. This one can.
            QCOMPARE(user.login.has_value(), !login.isNull());
            QCOMPARE(user.total_exmas, total);
        } catch (const JsonReadError &) {
            QVERIFY(!readable);
        }
    }

    void roundTripKeepsEverythingButToken()
    {
        User user;
        user.name = QStringLiteral("名前");
        user.email = QStringLiteral("a@b.cd");
        user.login = QStringLiteral("a@b.cd");
        user.token = QStringLiteral("t");
        // One time is local with microseconds and the other is UTC with whole milliseconds, so
        // both text forms pass through the round trip.
        user.createtime = Timestamp::fromMicrosSinceEpoch(1700000000123456);
        user.lastLogin = Timestamp::fromMicrosSinceEpoch(1700000000123000, true);
        user.total_exmas = 42;
        // Goes through dumped text rather than the JSON object, so the encoding of the non-ASCII
        // name is tested too.
        const User back = User::fromJson(ordered_json::parse(user.toJson().dump()));
        QCOMPARE(back.name, user.name);
        QCOMPARE(back.createtime, user.createtime);
        QCOMPARE(back.lastLogin, user.lastLogin);
        QCOMPARE(back.total_exmas, 42);
        QVERIFY(!back.token.has_value());
    }

    void sessionBoundary_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasLastLogin");
        QTest::addColumn<qint64>("ageMicros");
        QTest::addColumn<bool>("active");
        // Taken from the policy itself, so the rows follow the limit if it changes; only the row
        // name says 168 hours.
        const qint64 week = LoginSessionPolicy::validityMicros;
        // The limit is inclusive: an age of exactly the validity is still active, and one
        // microsecond more is not.
        QTest::newRow("exactly 168 hours") << true << true << week << true;
        QTest::newRow("one microsecond more") << true << true << week + 1 << false;
        QTest::newRow("fresh") << true << true << qint64(0) << true;
        // A negative age puts lastLogin ten validity periods after now, and such a login counts as
        // active.
        QTest::newRow("in the future") << true << true << -week * 10 << true;
        // Without a lastLogin there is nothing to measure, so the login is active and the age in
        // this row goes unused.
        QTest::newRow("no lastLogin, any date") << true << false << week * 100 << true;
        QTest::newRow("logged out") << false << true << qint64(0) << false;
    }
    void sessionBoundary()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasLastLogin);
        QFETCH(qint64, ageMicros);
        QFETCH(bool, active);
        // Read once and used for both lastLogin and the check. A second reading would add the time
        // passed in between and push the exact-limit row over the limit.
        const Timestamp now = Timestamp::now();
        User user;
        if (loggedIn)
            user.login = QStringLiteral("x");
        // The age is subtracted from now, so a positive age lies in the past.
        if (hasLastLogin)
            user.lastLogin = now.addMicros(-ageMicros);
        QCOMPARE(LoginSessionPolicy::isActive(user, now), active);
    }
};

QTEST_GUILESS_MAIN(TestUser)
#include "tst_user.moc"
