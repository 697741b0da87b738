// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/StrictUtf8.h"

#include <QtTest>

class TestStrictUtf8 : public QObject
{
    Q_OBJECT

private slots:
    void validity_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QByteArray() << true;
        // More than eight ASCII bytes in a row, so that a check which skips ASCII in word-sized
        // steps is tried on whole words and on the rest.
        QTest::newRow("ASCII longer than a word") << QByteArray("plain ASCII text, several words long") << true;
        QTest::newRow("two bytes") << QByteArray("\xc3\xa9") << true;
        QTest::newRow("three bytes") << QByteArray("\xe8\xa9\xa6") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true;
        QTest::newRow("after a run of ASCII") << QByteArray("abcdefghijk\xc3\xa9xyz") << true;
        // E0 A0 80 is U+0800, the first code point that needs three bytes; after E0 the second
        // byte may not be below A0.
        QTest::newRow("lowest three-byte form") << QByteArray("\xe0\xa0\x80") << true;
        // ED 9F BF is U+D7FF. The surrogates, which UTF-8 may not carry, begin one code point
        // later.
        QTest::newRow("last before surrogates") << QByteArray("\xed\x9f\xbf") << true;
        QTest::newRow("first after surrogates") << QByteArray("\xee\x80\x80") << true;
        QTest::newRow("noncharacter U+FFFF") << QByteArray("\xef\xbf\xbf") << true;
        QTest::newRow("U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("lone continuation byte") << QByteArray("a\x80") << false;
        QTest::newRow("byte FF") << QByteArray("abcdefgh\xff") << false;
        // C0 and C1 could only start two-byte forms of code points below U+0080, which fit in one
        // byte.
        QTest::newRow("overlong two bytes C0") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong two bytes C1") << QByteArray("\xc1\xbf") << false;
        // This would decode to U+07FF, which fits in two bytes.
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x9f\xbf") << false;
        // This would decode to U+FFFF, which fits in three bytes.
        QTest::newRow("overlong four bytes") << QByteArray("\xf0\x8f\xbf\xbf") << false;
        QTest::newRow("surrogate D800") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("surrogate DFFF") << QByteArray("\xed\xbf\xbf") << false;
        // This would decode to U+110000, one past the last code point.
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("lead F5") << QByteArray("\xf5\x80\x80\x80") << false;
        QTest::newRow("truncated at the end") << QByteArray("abc\xe8\xa9") << false;
        // The third byte is an ASCII quote, which must not be swallowed as part of the character.
        QTest::newRow("ASCII where a continuation belongs") << QByteArray("\xe8\xa9\x22") << false;
        QTest::newRow("second of four bytes bad") << QByteArray("\xf0\x9f\x28\x80") << false;
    }
    void validity()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(StrictUtf8::isValid(bytes.constData(), bytes.size()), valid);
        // Qt's decoder agrees: only invalid text changes on the way through UTF-16.
        QCOMPARE(QString::fromUtf8(bytes).toUtf8() == bytes, valid);
    }
};

QTEST_GUILESS_MAIN(TestStrictUtf8)
#include "tst_strictutf8.moc"
