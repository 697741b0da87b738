// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

#include <QDateTime>
#include <QtTest>

#include <ctime>

// Checks how durations, numbers, months and timestamps become text. Timestamps are shown in local
// time, so one test changes the process's TZ variable, and cleanup() puts it back for whatever
// runs next.
class TestCommonFormat : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void constructTime_data();
    void constructTime();
    void formatTime_data();
    void formatTime();
    void months_data();
    void months();
    void datetime_data();
    void datetime();
    void epochInZone_data();
    void epochInZone();

private:
    void setZone(const QByteArray &zone);
    // Read when the test object is created, before a test can change TZ. m_hadZone is needed as
    // well, because qgetenv alone does not clearly tell an unset variable from an empty one.
    QByteArray m_savedZone = qgetenv("TZ");
    bool m_hadZone = qEnvironmentVariableIsSet("TZ");
};

void TestCommonFormat::setZone(const QByteArray &zone)
{
    qputenv("TZ", zone);
    // The C library keeps its own zone data, so it has to be told to read the changed variable
    // again.
    tzset();
}

// QTest calls this after each test function and data row, also after a failed one, so a changed
// zone does not leak into the next.
void TestCommonFormat::cleanup()
{
    if (m_hadZone)
        qputenv("TZ", m_savedZone);
    else
        qunsetenv("TZ");
    tzset();
}

void TestCommonFormat::constructTime_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("3 min 27 s") << qint64(207) << "00:03:27";
    QTest::newRow("one hour") << qint64(3600) << "01:00:00";
    QTest::newRow("just below a day") << qint64(86399) << "23:59:59";
    // Hours are not wrapped into days: 360000 / 3600 = 100, and the field grows to three digits.
    QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
    QTest::newRow("ten minutes") << qint64(600) << "00:10:00";
}

void TestCommonFormat::constructTime()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(Common::ConstructTime(seconds), text);
}

void TestCommonFormat::formatTime_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "00";
    QTest::newRow("9") << qint64(9) << "09";
    QTest::newRow("10") << qint64(10) << "10";
    // Two digits are the minimum width, not a limit.
    QTest::newRow("123") << qint64(123) << "123";
}

void TestCommonFormat::formatTime()
{
    QFETCH(qint64, number);
    QFETCH(QString, text);
    QCOMPARE(Common::_formatTime(number), text);
}

void TestCommonFormat::months_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("text");
    // Months count from 1, so 0 and 13 both lie outside the range and give a dash.
    QTest::newRow("0") << 0 << "-";
    QTest::newRow("1") << 1 << "Jan";
    QTest::newRow("3") << 3 << "Mar";
    QTest::newRow("12") << 12 << "Dec";
    QTest::newRow("13 out of range") << 13 << "-";
}

void TestCommonFormat::months()
{
    QFETCH(int, month);
    QFETCH(QString, text);
    QCOMPARE(Common::_formatEnMonth(month), text);
}

void TestCommonFormat::datetime_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QString>("text");
    // The 59 seconds are dropped, not rounded up to 09:08, and the day is padded to two digits.
    QTest::newRow("morning, small day")
        << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 59)) << "Mar 05 , 2024   09:07";
    QTest::newRow("evening")
        << QDateTime(QDate(2023, 12, 31), QTime(23, 59)) << "Dec 31 , 2023   23:59";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 10), QTime(0, 0)) << "Jan 10 , 2025   00:00";
}

void TestCommonFormat::datetime()
{
    QFETCH(QDateTime, local);
    QFETCH(QString, text);
    // The local time is turned into milliseconds and formatted back in the same zone, so the
    // expected text holds on a machine in any ordinary zone.
    QCOMPARE(Common::formatDatetimeEn(local.toMSecsSinceEpoch()), text);
}

void TestCommonFormat::epochInZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTC") << QByteArray("UTC0") << "Jan 01 , 1970   00:00";
    // In POSIX TZ strings the sign is reversed: "JST-9" is nine hours ahead of UTC, while "EST5"
    // is five hours behind, which puts the epoch on the evening before.
    QTest::newRow("UTC+9") << QByteArray("JST-9") << "Jan 01 , 1970   09:00";
    QTest::newRow("UTC-5") << QByteArray("EST5") << "Dec 31 , 1969   19:00";
}

// The date is the local one: the epoch reads differently in each zone.
void TestCommonFormat::epochInZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, text);
    setZone(zone);
    QCOMPARE(Common::formatDatetimeEn(0), text);
}

QTEST_GUILESS_MAIN(TestCommonFormat)
#include "tst_commonformat.moc"
