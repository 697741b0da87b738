// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/Message.h"
#include "core/l10n/MessageLookup.h"

#include <QTest>

// Message::apply is tested directly, while plural forms and the JSON rules are tested through a
// catalogue built by MessageLookup::fromJson. Qt Test runs a test once for each row of the
// function with the same name plus _data, and the column names there must match those in QFETCH.
class TestMessage : public QObject
{
    Q_OBJECT

private slots:
    void apply_data();
    void apply();
    void fromJsonReadsBothForms();
    void fromJsonRejects_data();
    void fromJsonRejects();
    void lookupOfMissingKeyGivesNothing();
    void pluralFormFollowsTheCount_data();
    void pluralFormFollowsTheCount();
};

void TestMessage::apply_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two by position") << QStringList{"current", "all"} << "Question {current} of {all}"
                                     << QStringList{"3", "40"} << "Question 3 of 40";
    // Arguments pair with the parameter list, not with the order in the pattern: current is 3 and
    // all is 40, even though {all} comes first in the text.
    QTest::newRow("order of the text differs from the parameters")
        << QStringList{"current", "all"} << "{all} \u4e2d\u7684 {current}" << QStringList{"3", "40"}
        << "40 \u4e2d\u7684 3";
    QTest::newRow("blanks kept") << QStringList{"code"} << "{code}  Test" << QStringList{"AZ-900"}
                                 << "AZ-900  Test";
    QTest::newRow("used twice") << QStringList{"n"} << "{n}/{n}" << QStringList{"7"} << "7/7";
    // Inserted text must not be scanned again. Replacing one parameter after another over the
    // whole string would turn "{total} / {total}" into "9 / 9".
    QTest::newRow("argument is not expanded again")
        << QStringList{"done", "total"} << "{done} / {total}" << QStringList{"{total}", "9"} << "{total} / 9";
    QTest::newRow("unknown placeholder kept") << QStringList{"code"} << "{code} {other}" << QStringList{"X"}
                                              << "X {other}";
    // Only done has an argument here. A declared parameter without one becomes empty, unlike an
    // undeclared name, which keeps its braces.
    QTest::newRow("missing argument is empty") << QStringList{"done", "total"} << "{done} / {total}"
                                               << QStringList{"1"} << "1 / ";
    QTest::newRow("unclosed brace kept") << QStringList{"code"} << "{code} {" << QStringList{"X"} << "X {";
}

void TestMessage::apply()
{
    QFETCH(QStringList, parameters);
    QFETCH(QString, pattern);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const Message message = Message::function(parameters, pattern);
    QVERIFY(message.isFunction());
    QCOMPARE(message.apply(arguments), expected);
}

void TestMessage::fromJsonReadsBothForms()
{
    // A plain JSON string is a constant text, and an object with args and text is a pattern.
    const QByteArray json = R"({"plain": "Exam: ", "count": {"args": ["count"], "text": "Questions: {count}"},
                                "braces": "{not a placeholder}"})";
    QString error;
    const auto catalogue = MessageLookup::fromJson("en", json, &error);
    QVERIFY2(catalogue, qPrintable(error));
    QCOMPARE(catalogue->localeName(), QString("en"));
    QCOMPARE(catalogue->lookupMessage("plain"), QString("Exam: "));
    QCOMPARE(catalogue->lookupMessage("count", {"65"}), QString("Questions: 65"));
    // A constant text is never treated as a pattern.
    QCOMPARE(catalogue->lookupMessage("braces", {"x"}), QString("{not a placeholder}"));
}

// Each row breaks one rule, from text that does not parse to a wrong shape inside an entry. A new
// rule in the parser needs a row here.
void TestMessage::fromJsonRejects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not JSON") << QByteArray("{\"a\": ");
    QTest::newRow("empty") << QByteArray();
    // This is valid JSON, but the top level must be an object that maps keys to messages.
    QTest::newRow("array") << QByteArray("[\"a\"]");
    QTest::newRow("number value") << QByteArray("{\"a\": 1}");
    QTest::newRow("object without text") << QByteArray("{\"a\": {\"args\": []}}");
    QTest::newRow("object without args") << QByteArray("{\"a\": {\"text\": \"x\"}}");
    QTest::newRow("args not a list") << QByteArray("{\"a\": {\"args\": \"n\", \"text\": \"{n}\"}}");
    QTest::newRow("parameter not a name") << QByteArray("{\"a\": {\"args\": [1], \"text\": \"x\"}}");
    // A text given as a set of forms needs a plural entry to say which parameter holds the count.
    QTest::newRow("forms without plural")
        << QByteArray(R"({"a": {"args": ["n"], "text": {"one": "{n} run", "other": "{n} runs"}}})");
    QTest::newRow("plural names no parameter")
        << QByteArray(R"({"a": {"args": ["n"], "plural": "m", "text": {"other": "{n} runs"}}})");
    // The other form is required because it serves every count that has no form of its own, so
    // without it a count of 2 would have no text.
    QTest::newRow("no other form") << QByteArray(R"({"a": {"args": ["n"], "plural": "n", "text": {"one": "{n} run"}}})");
    QTest::newRow("unknown form")
        << QByteArray(R"({"a": {"args": ["n"], "plural": "n", "text": {"few": "{n}", "other": "{n} runs"}}})");
    QTest::newRow("form not a text") << QByteArray(R"({"a": {"args": ["n"], "plural": "n", "text": {"other": 1}}})");
}

void TestMessage::fromJsonRejects()
{
    QFETCH(QByteArray, json);
    QString error;
    // A rejected catalogue must also fill in the error, since the result alone does not say what
    // was wrong.
    QVERIFY(!MessageLookup::fromJson("de", json, &error));
    QVERIFY(!error.isEmpty());
}

void TestMessage::lookupOfMissingKeyGivesNothing()
{
    // The error pointer is left out here, so fromJson has to work without one.
    const auto catalogue = MessageLookup::fromJson("de", R"({"a": "b"})");
    QVERIFY(catalogue);
    // A missing key gives a result that tests as false, so a caller can tell it from a text that
    // was found.
    QVERIFY(!catalogue->lookupMessage("missing"));
}

void TestMessage::pluralFormFollowsTheCount_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("expected");

    // In these locales exactly 1 takes the one form. The values 21 and -1 guard against a rule
    // that looks at the last digit or drops the sign.
    for (const char *locale : {"en", "de"}) {
        QTest::addRow("%s 0", locale) << locale << "0" << "0 runs of AZ-900";
        QTest::addRow("%s 1", locale) << locale << "1" << "one run of AZ-900";
        QTest::addRow("%s 2", locale) << locale << "2" << "2 runs of AZ-900";
        QTest::addRow("%s 21", locale) << locale << "21" << "21 runs of AZ-900";
        QTest::addRow("%s -1", locale) << locale << "-1" << "-1 runs of AZ-900";
    }
    // One form for every count: a stray "one" form is never taken.
    for (const char *locale : {"jp", "kr", "zh_CN", "zh_HK", "zh_TW", "ja_JP", "ko"}) {
        // The one form in the test's JSON has no {count}, so "1 runs" can only have come from the
        // other form.
        QTest::addRow("%s 1", locale) << locale << "1" << "1 runs of AZ-900";
        QTest::addRow("%s 5", locale) << locale << "5" << "5 runs of AZ-900";
    }
    // A count that is not a number falls back to the other form and is inserted as it stands,
    // giving "one runs" and not "one run".
    QTest::newRow("not a number") << "en" << "one" << "one runs of AZ-900";
}

void TestMessage::pluralFormFollowsTheCount()
{
    QFETCH(QString, localeName);
    QFETCH(QString, count);
    QFETCH(QString, expected);

    // The count need not be the first parameter.
    const QByteArray json = R"({"runs": {"args": ["exam", "count"], "plural": "count",
                                         "text": {"one": "one run of {exam}", "other": "{count} runs of {exam}"}}})";
    QString error;
    const auto catalogue = MessageLookup::fromJson(localeName, json, &error);
    QVERIFY2(catalogue, qPrintable(error));
    // The count is the second argument, so it has to be found through the name in plural. With
    // "en" and 1 the one form is chosen and only {exam} is filled in, giving "one run of AZ-900".
    QCOMPARE(catalogue->lookupMessage("runs", {"AZ-900", count}), expected);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestMessage)
#include "tst_message.moc"
