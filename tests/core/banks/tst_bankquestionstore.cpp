// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/BankQuestionStore.h"

#include <QtTest>

namespace {

BankQuestion sample(int number)
{
    BankQuestion question;
    question.kind = BankQuestion::Kind::MultipleChoice;
    question.where = QStringLiteral("line %1").arg(number);
    question.name = QStringLiteral("Ports %1").arg(number);
    question.category = number % 2 == 0 ? QStringLiteral("top/Even") : QStringLiteral("top/Odd");
    question.lines = {{QStringLiteral("Which ports?"), QString()}, {QString(), QStringLiteral("@@PLUGINFILE@@/a b.png")}};
    question.choices = {{QStringLiteral("443"), true}, {QString(), false}, {QStringLiteral("22"), true}};
    question.explanation = QStringLiteral("Two of them.\nSee the table.");
    return question;
}

} // namespace

class TestBankQuestionStore : public QObject
{
    Q_OBJECT

private slots:
    // Every field comes back as it went in, whatever its size and characters.
    void questionComesBackWhole_data()
    {
        QTest::addColumn<BankQuestion>("question");
        QTest::newRow("choices, lines, picture line") << sample(1);

        BankQuestion empty;
        QTest::newRow("nothing but defaults") << empty;

        BankQuestion wide = sample(2);
        wide.kind = BankQuestion::Kind::Matching;
        wide.name = QStringLiteral("Grüße, \u4E2D\u6587, \U0001F600 and \u00A0no-break");
        wide.pairs = {{QStringLiteral("\u0645\u0631\u062D\u0628\u0627"), QStringLiteral("\U0001D11E")}, {QString(), QStringLiteral("extra")}};
        QTest::newRow("two-, three- and four-byte characters, pairs") << wide;

        BankQuestion zeroWidth = sample(5);
        zeroWidth.choices = {{QStringLiteral("\uFEFF"), true}, {QStringLiteral("\uFEFFh"), false}};
        zeroWidth.lines = {{QStringLiteral("\uFEFF\uFEFFtwo"), QString()}};
        QTest::newRow("texts that start with U+FEFF") << zeroWidth;

        BankQuestion pictures = sample(3);
        pictures.pictures.insert(QStringLiteral("@@PLUGINFILE@@/a b.png"), QByteArray("\x89PNG\0\x01\xFF", 7));
        pictures.pictures.insert(QStringLiteral("old.jpg"), QByteArray(3 * 1024 * 1024, 'j'));
        QTest::newRow("embedded pictures, one larger than a block") << pictures;

        BankQuestion longText = sample(4);
        longText.lines = {{QString(200'000, u'\u00E9'), QString()}};
        longText.choices = QList<BankChoice>(1000, BankChoice{QStringLiteral("x"), false});
        QTest::newRow("long text, a thousand choices") << longText;
    }
    void questionComesBackWhole()
    {
        QFETCH(BankQuestion, question);
        BankQuestionStore store;
        store.append(sample(7));
        store.append(question);
        store.append(sample(8));
        QCOMPARE(store.size(), 3);
        QCOMPARE(store.at(1), question);
        QCOMPARE(store.at(0), sample(7));
        QCOMPARE(store.at(2), sample(8));
    }

    // Records spread over many blocks, appended after a copy was taken, keep their order and
    // leave the copy as it was.
    void manyQuestionsAndCopies()
    {
        BankQuestionStore store;
        for (int i = 0; i < 30'000; ++i)
            store.append(sample(i));
        const BankQuestionStore copy = store;
        store.append(sample(-1));
        QCOMPARE(copy.size(), 30'000);
        QCOMPARE(store.size(), 30'001);
        int number = 0;
        for (const BankQuestion &question : copy) {
            if (question != sample(number))
                QFAIL(qPrintable(QStringLiteral("question %1 differs").arg(number)));
            ++number;
        }
        QCOMPARE(number, 30'000);
        QCOMPARE(store.at(30'000), sample(-1));
        QCOMPARE(store.at(29'999), sample(29'999));
        const BankQuestionStore listed{sample(5), sample(6)};
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[1], sample(6));
    }
};

QTEST_GUILESS_MAIN(TestBankQuestionStore)
#include "tst_bankquestionstore.moc"
