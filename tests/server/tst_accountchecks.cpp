// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

#include <QtTest>

// Runs the address and password checks of Common over tables of sample texts and compares each
// verdict with the expected one. The _data methods fill the tables, and Qt Test then calls the
// method of the same name once for each row, so a new case is just a new row. No server or shared
// state is involved.
class TestAccountChecks : public QObject
{
    Q_OBJECT

private slots:
    void ckEmail_data();
    void ckEmail();
    void ckPwd_data();
    void ckPwd();
};

void TestAccountChecks::ckEmail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "ada@example.com" << true;
    QTest::newRow("dots and hyphens") << "ada.lovelace-b@mail.example-host.co.uk" << true;
    QTest::newRow("plus in local part") << "ada+exams@example.com" << true;
    QTest::newRow("underscore") << "a_b@c_d.e_f" << true;
    QTest::newRow("demo account") << "demo@quizmere.app" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("domain without dot") << "ada@example" << false;
    QTest::newRow("space") << "ada lovelace@example.com" << false;
    QTest::newRow("trailing space") << "ada@example.com " << false;
    // A pattern that ends in $ would let this through, as $ also matches just before a final line
    // break.
    QTest::newRow("trailing line break") << "ada@example.com\n" << false;
    QTest::newRow("two dots in a row") << "ada..b@example.com" << false;
    QTest::newRow("leading dot") << ".ada@example.com" << false;
    QTest::newRow("two at signs") << "ada@b@example.com" << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("jos\u00e9@example.com") << false;
    QTest::newRow("plus in domain") << "ada@exa+mple.com" << false;
}

void TestAccountChecks::ckEmail()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(Common::CkEmail(text), accepted);
}

// The accepted lengths run from 8 to 16; the length rows just outside have 6 and 17 characters.
// The other refused rows, apart from the empty one, have a valid length, so it is their characters
// that fail.
void TestAccountChecks::ckPwd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("letters and digits") << "abcd1234" << true;
    QTest::newRow("sixteen") << "abcdefgh12345678" << true;
    QTest::newRow("eight, upper case") << "ABCDEFG1" << true;
    QTest::newRow("demo account") << "Demo2026" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters only") << "abcdefgh" << false;
    QTest::newRow("digits only") << "12345678" << false;
    QTest::newRow("too short") << "abc123" << false;
    QTest::newRow("seventeen") << "abcdefgh123456789" << false;
    QTest::newRow("hyphen") << "abcd-1234" << false;
    QTest::newRow("space") << "abcd 1234" << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("abcd123\u00e9") << false;
    // Eight characters whose only digit is not ASCII: a check built on QChar::isDigit() would
    // accept it.
    QTest::newRow("full-width digit") << QStringLiteral("abcdefg\uff11") << false;
}

void TestAccountChecks::ckPwd()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(Common::CkPwd(text), accepted);
}

QTEST_GUILESS_MAIN(TestAccountChecks)
#include "tst_accountchecks.moc"
