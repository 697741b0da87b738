// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CliRun.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "core/app/AppSettings.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/StrictBase64.h"

#include <QProcess>
#include <QtTest>

using nlohmann::ordered_json;

namespace {

// Runs the command-line program, whose path is fixed at build time, and returns its exit code and
// both output streams. The tests judge the commands by these and by the files they leave behind.
CliRun cli(const QStringList &arguments)
{
    return CliRun::of(QStringLiteral(QUIZMERE_CLI), arguments);
}

// Makes the content of an exam file without going through pack, so a test can store text that pack
// would refuse or rewrite. The bytes are encrypted first and the result then becomes Base64 text.
// Another key can be passed to get a file that the default exam key does not open.
QByteArray encrypted(const QByteArray &plain, const char *key = AppSettings::defaultExamKey)
{
    return StrictBase64::encode(AesEcbCipher(QByteArray(key)).encryptBytes(plain)).toUtf8();
}

// Gives the text that pack is expected to store: the source is read into an Exam and written out
// again, so fields the source leaves out appear with their defaults. The source must be valid,
// since parse throws on anything else.
QByteArray compactExamJson(const QByteArray &source)
{
    return QByteArray::fromStdString(ExamJsonText::compact(Exam::fromJson(ordered_json::parse(source)).toJson()));
}

// Built from the source directory, so the tests find it whatever folder they are started in.
const QString exampleSource = QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json");

} // namespace

// Runs pack, unpack and check as a user would and compares exit codes, messages and files. Files
// that must be sound come mostly from pack. Files with a chosen defect, or with text that pack
// would normalise, are built by encrypted() and written directly. The failure tests also look at
// the target path, because a failed command must leave no new file and must not touch an existing
// one. Each test makes its own TestEnvironment, so no files pass from one to the next.
class TestAuthoringCommands : public QObject
{
    Q_OBJECT

private slots:
    void packThenUnpackGivesToJson_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("example exam") << TestFiles::read(exampleSource);
        // A sparse exam: the stored text must hold more than this source does, as compactExamJson
        // adds what the Exam writes for absent fields.
        QTest::newRow("defaults filled in")
            << QByteArray(R"({"UniqueCode":"U1","Questions":[{"ID":1,"ChoicesItems":[{"ChoiceLabel":"B"}],)"
                          R"("ImagesItems":[{"Category":2,"PlacedCoordinates":[{"ScalePlaceX":3}]}]}],"ExamImgs":[7]})");
        // The literal is split before "fung" because a hex escape takes every hex digit that
        // follows: unsplit, the f would be read as part of \xbc.
        QTest::newRow("non-ASCII and escapes")
            << QByteArray("{\"UniqueCode\":\"\xc3\xbc\",\"ExamTitle\":\"Pr\xc3\xbc" "fung \\\"1\\\" \\n \xe8\xa9\xa6\xe9\xa8\x93 / \\\\\"}");
    }
    void packThenUnpackGivesToJson()
    {
        QFETCH(QByteArray, source);
        TestEnvironment environment;
        const QString json = environment.path(QStringLiteral("exam.json"));
        const QString axo = environment.path(QStringLiteral("exam.axo"));
        const QString back = environment.path(QStringLiteral("back.json"));
        TestFiles::write(json, source);

        const CliRun pack = cli({QStringLiteral("pack"), json, QStringLiteral("-o"), axo});
        QCOMPARE(pack.exitCode, 0);
        // The exam file is one unbroken line of Base64. A line break in it would make it
        // unreadable, as the "trailing line break" row of checkNamesTheFailedStep shows.
        QVERIFY(!TestFiles::read(axo).contains('\n'));
        const CliRun unpack = cli({QStringLiteral("unpack"), axo, QStringLiteral("-o"), back});
        QCOMPARE(unpack.exitCode, 0);
        // A byte comparison: with -o the file gets the stored text and no line break after it,
        // unlike standard output.
        QCOMPARE(TestFiles::read(back), compactExamJson(source));

        const CliRun pretty = cli({QStringLiteral("unpack"), axo, QStringLiteral("--pretty")});
        QCOMPARE(pretty.exitCode, 0);
        // Two spaces of indent show the pretty form. The title is looked for in each row, even the
        // one whose source has none, because pack stores the field anyway.
        QVERIFY(pretty.out.contains(QStringLiteral("\n  \"ExamTitle\"")));
        // Layout differs between the two texts, so they are compared as parsed values. Objects of
        // ordered_json keep their key order, and the comparison takes that order into account.
        QCOMPARE(ordered_json::parse(pretty.out.toStdString()), ordered_json::parse(compactExamJson(source).toStdString()));
    }

    // The decrypted text as it is stored, whichever reader decides that it is a JSON object.
    void unpackWritesTheStoredText_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("compact") << QByteArray(R"({"UniqueCode":"U","Questions":[{"ID":1}]})");
        QTest::newRow("spaces and line breaks kept") << QByteArray("{ \"UniqueCode\" :\n  \"U\" }\n");
        // Unpack needs a JSON object, not an exam: there is no unique code here, and 1e5 must come
        // out as written, not as 100000.
        QTest::newRow("not an exam, still an object") << QByteArray(R"({"a":[1e5,{"b":null}]})");
        // Passing this ID through a numeric type would lose digits, so the row fails if unpack
        // rebuilds the text from parsed values.
        QTest::newRow("number beyond 64 bits") << QByteArray(R"({"ID":123456789012345678901234567890})");
        // The byte 0xff and the 0xc3 without its second byte each become U+FFFD, while the bracket
        // after them stays.
        QTest::newRow("invalid UTF-8 replaced") << QByteArray("{\"ExamTitle\":\"a\xff\xc3(b\"}");
    }
    void unpackWritesTheStoredText()
    {
        QFETCH(QByteArray, plain);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("exam.axo"));
        const QString json = environment.path(QStringLiteral("exam.json"));
        TestFiles::write(axo, encrypted(plain));
        const CliRun unpack = cli({QStringLiteral("unpack"), axo, QStringLiteral("-o"), json});
        QCOMPARE(unpack.exitCode, 0);
        // The trip through QString gives the same replacement characters as unpack for invalid
        // bytes, and leaves valid text as it is.
        QCOMPARE(TestFiles::read(json), QString::fromUtf8(plain).toUtf8());
        const CliRun toStdout = cli({QStringLiteral("unpack"), axo});
        // Standard output gets one line break more than the stored text, even when that text
        // already ends with one, as in the second row.
        QCOMPARE(toStdout.out, QString::fromUtf8(plain) + QLatin1Char('\n'));
    }

    // Without -o the output takes the source's folder and base name, so mine.json gives mine.axo.
    // The source also shows how little pack asks for: a unique code alone is enough.
    void packDefaultsToAxoBesideTheSource()
    {
        TestEnvironment environment;
        TestFiles::write(environment.path(QStringLiteral("mine.json")), R"({"UniqueCode":"X"})");
        QCOMPARE(cli({QStringLiteral("pack"), environment.path(QStringLiteral("mine.json"))}).exitCode, 0);
        QVERIFY(QFileInfo::exists(environment.path(QStringLiteral("mine.axo"))));
    }

    void checkSummarisesTheExample()
    {
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("example.axo"));
        QCOMPARE(cli({QStringLiteral("pack"), exampleSource, QStringLiteral("-o"), axo}).exitCode, 0);
        const CliRun check = cli({QStringLiteral("check"), axo});
        QCOMPARE(check.exitCode, 0);
        QVERIFY2(check.out.contains(QStringLiteral("Title:       Cloud Foundations Practice Exam\n")), qPrintable(check.out));
        QVERIFY(check.out.contains(QStringLiteral("Unique code: quizmere-example-cloud-101\n")));
        // The five kinds add up to the total: 3 + 2 + 1 + 1 + 1 = 8.
        QVERIFY(check.out.contains(QStringLiteral(
            "Questions:   8 (single choice 3, multiple choice 2, drag and drop 1, hot area 1, text only 1)\n")));
        QVERIFY(check.out.contains(QStringLiteral("Images:      7\n")));
    }

    // The questions are counted as the import reads them, also where the document needs the
    // full parser (a repeated key: its last value counts).
    void checkCountsTheQuestionsRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        // The third question has no QuestionType and is counted as text only, so a missing type is
        // not an error.
        QTest::newRow("one list") << QByteArray(R"({"UniqueCode":"U","Questions":[{"QuestionType":0},{"QuestionType":1},{}]})")
                                  << "Questions:   3 (single choice 1, multiple choice 1, drag and drop 0, hot area 0, text only 1)\n";
        // A null list is read as an empty one, and the file still passes the check.
        QTest::newRow("no questions") << QByteArray(R"({"UniqueCode":"U","Questions":null})")
                                      << "Questions:   0 (single choice 0, multiple choice 0, drag and drop 0, hot area 0, text only 0)\n";
        // The second list replaces the first and is not added to it: the total is 2, not 3, and
        // the single choice question is gone.
        QTest::newRow("two lists: the last counts")
            << QByteArray(R"({"UniqueCode":"U","Questions":[{"QuestionType":0}],"Questions":[{"QuestionType":2},{"QuestionType":3}]})")
            << "Questions:   2 (single choice 0, multiple choice 0, drag and drop 1, hot area 1, text only 0)\n";
    }
    void checkCountsTheQuestionsRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("counted.axo"));
        // Written directly because pack stores the exam as it has read it, and the repeated key
        // would not survive that.
        TestFiles::write(axo, encrypted(json));
        const CliRun check = cli({QStringLiteral("check"), axo});
        QCOMPARE(check.exitCode, 0);
        QVERIFY2(check.out.contains(line), qPrintable(check.out));
    }

    void checkNamesTheFailedStep_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The codes that are accepted for a row; one of them must be the code printed.
        QTest::addColumn<QStringList>("codes");
        const QByteArray good = encrypted(R"({"UniqueCode":"U"})");
        const QStringList decrypt{QStringLiteral("decryptFailed")};
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x00A", 4) << QStringList{QStringLiteral("readFileFailed")};
        QTest::newRow("empty file") << QByteArray() << decrypt;
        // The Base64 is read strictly: a single line break at the end, which many editors add,
        // already makes the file undecryptable.
        QTest::newRow("trailing line break") << good + '\n' << decrypt;
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf") + good << decrypt;
        // Four characters are one Base64 group, so the rest is still well-formed Base64. It lacks
        // the last one to three bytes, though, and is no longer a whole number of 16-byte AES
        // blocks.
        QTest::newRow("cut short") << good.left(good.size() - 4) << decrypt;
        QTest::newRow("plain JSON") << QByteArray(R"({"UniqueCode":"U"})") << decrypt;
        // The wrong key turns the text into garbage. That may be noticed while decrypting or only
        // when the result is read as JSON, so either code will do.
        QTest::newRow("made with the token key")
            << encrypted(R"({"UniqueCode":"U"})", AppSettings::defaultTokenKey)
            << QStringList{QStringLiteral("decryptFailed"), QStringLiteral("invalidJson")};
        // Valid JSON with the wrong outermost type counts as invalidJson; parseExamFailed is for
        // an object whose fields do not fit.
        QTest::newRow("document is an array") << encrypted(R"([{"UniqueCode":"U"}])") << QStringList{QStringLiteral("invalidJson")};
        QTest::newRow("not JSON") << encrypted("UniqueCode: U") << QStringList{QStringLiteral("invalidJson")};
        // A whole number written as a real is still refused: 2.0 is not taken as 2.
        QTest::newRow("ID as a real") << encrypted(R"({"UniqueCode":"U","Questions":[{"ID":2.0}]})")
                                      << QStringList{QStringLiteral("parseExamFailed")};
        QTest::newRow("QuestionType as text") << encrypted(R"({"UniqueCode":"U","Questions":[{"QuestionType":"1"}]})")
                                              << QStringList{QStringLiteral("parseExamFailed")};
        QTest::newRow("no unique code") << encrypted(R"({"ExamTitle":"T"})") << QStringList{QStringLiteral("missingUniqueCode")};
        QTest::newRow("blank unique code") << encrypted(R"({"UniqueCode":"  "})") << QStringList{QStringLiteral("missingUniqueCode")};
        // What the import refuses, with the import's code.
        QTest::newRow("unique code with a slash") << encrypted(R"({"UniqueCode":"a/b"})")
                                                  << QStringList{QStringLiteral("prepareDirectoryFailed")};
        // The blanks around the dots do not hide them: the code is refused as ".." would be, which
        // as a folder name means the parent folder.
        QTest::newRow("unique code ..") << encrypted(R"({"UniqueCode":" .. "})")
                                        << QStringList{QStringLiteral("prepareDirectoryFailed")};
    }
    void checkNamesTheFailedStep()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, codes);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("bad.axo"));
        TestFiles::write(axo, content);
        const CliRun check = cli({QStringLiteral("check"), axo});
        QCOMPARE(check.exitCode, 1);
        QVERIFY(check.out.isEmpty());
        // The message has the form "code: explanation", so the part before the first colon is the
        // code.
        const QString code = check.err.section(QLatin1Char(':'), 0, 0);
        QVERIFY2(codes.contains(code), qPrintable(check.err));
        QCOMPARE(check.err.count(QLatin1Char('\n')), 1);
        // The 3 stands for the colon, the space and the final line break. With decryptFailed, 13
        // characters, a message without explanation has 16, so a longer one says something.
        QVERIFY(check.err.size() > code.size() + 3);
    }

    // pack writes no exam file that the import would refuse.
    void packRefusesWhatTheImportRefuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("no unique code") << QByteArray(R"({"ExamTitle":"T"})") << QStringLiteral("has no \"UniqueCode\"");
        QTest::newRow("a slash") << QByteArray(R"({"UniqueCode":"a/b"})")
                                 << QStringLiteral("the unique code \"a/b\" names the exam's picture folder");
        QTest::newRow("..") << QByteArray(R"({"UniqueCode":".."})") << QStringLiteral("the unique code \"..\"");
    }
    void packRefusesWhatTheImportRefuses()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        TestEnvironment environment;
        const QString source = environment.path(QStringLiteral("exam.json"));
        const QString axo = environment.path(QStringLiteral("exam.axo"));
        TestFiles::write(source, json);
        const CliRun pack = cli({QStringLiteral("pack"), source, QStringLiteral("-o"), axo});
        QCOMPARE(pack.exitCode, 1);
        QVERIFY2(pack.err.contains(message), qPrintable(pack.err));
        // The refusal must come before the output is created, or a useless exam file would stay
        // behind.
        QVERIFY(!QFileInfo::exists(axo));
    }

    void checkMissingFile()
    {
        TestEnvironment environment;
        const CliRun check = cli({QStringLiteral("check"), environment.path(QStringLiteral("none.axo"))});
        QCOMPARE(check.exitCode, 1);
        // A file that is absent gets the same code as one whose bytes are not UTF-8.
        QVERIFY(check.err.startsWith(QStringLiteral("readFileFailed: ")));
    }

    void failedUnpackWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not Base64") << QByteArray("%%%%");
        QTest::newRow("trailing line break") << encrypted(R"({"UniqueCode":"U"})") + '\n';
        // This one decrypts well and fails only as JSON, so it shows that unpack checks the text
        // before it opens the output.
        QTest::newRow("not JSON") << encrypted("{\"UniqueCode\":");
        QTest::newRow("random bytes") << QByteArray::fromHex("00ff13a7c2e9");
    }
    void failedUnpackWritesNothing()
    {
        QFETCH(QByteArray, content);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("bad.axo"));
        const QString fresh = environment.path(QStringLiteral("fresh.json"));
        const QString existing = environment.path(QStringLiteral("existing.json"));
        TestFiles::write(axo, content);
        // An output file from earlier, to show that a failed unpack neither empties nor replaces
        // it.
        TestFiles::write(existing, "kept");
        QCOMPARE(cli({QStringLiteral("unpack"), axo, QStringLiteral("-o"), fresh}).exitCode, 1);
        QVERIFY(!QFileInfo::exists(fresh));
        const CliRun unpack = cli({QStringLiteral("unpack"), axo, QStringLiteral("-o"), existing});
        QCOMPARE(unpack.exitCode, 1);
        // Here the code stands after a colon inside the message, not at its start as with check,
        // and something other than a blank must follow it.
        static const QRegularExpression named(QStringLiteral(": (readFileFailed|decryptFailed|invalidJson): \\S"));
        QVERIFY2(named.match(unpack.err).hasMatch(), qPrintable(unpack.err));
        QCOMPARE(TestFiles::read(existing), QByteArray("kept"));
    }

    void failedPackWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("source");
        // A fault inside a question stops the whole pack; the question is not left out.
        QTest::newRow("wrong type") << QByteArray(R"({"UniqueCode":"U","Questions":[{"ID":1.5}]})");
        QTest::newRow("not JSON") << QByteArray(R"({"UniqueCode":)");
        QTest::newRow("array") << QByteArray(R"([])");
    }
    void failedPackWritesNothing()
    {
        QFETCH(QByteArray, source);
        TestEnvironment environment;
        const QString json = environment.path(QStringLiteral("bad.json"));
        const QString axo = environment.path(QStringLiteral("bad.axo"));
        TestFiles::write(json, source);
        const CliRun pack = cli({QStringLiteral("pack"), json, QStringLiteral("-o"), axo});
        QCOMPARE(pack.exitCode, 1);
        QVERIFY(!pack.err.isEmpty());
        QVERIFY(!QFileInfo::exists(axo));
    }

    void examKeySettingIsUsed()
    {
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("other-key.axo"));
        // Sixteen characters, a length AES accepts as a key. The programs started below must pick
        // it up from the environment, since nothing on their command line mentions it.
        environment.setVariable("QUIZMERE_EXAM_KEY", QStringLiteral("0123456789abcdef"));
        QCOMPARE(cli({QStringLiteral("pack"), exampleSource, QStringLiteral("-o"), axo}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("check"), axo}).exitCode, 0);
        // From here on the default key applies again, so the file that has just passed the check
        // must now fail it.
        environment.unsetVariable("QUIZMERE_EXAM_KEY");
        const CliRun check = cli({QStringLiteral("check"), axo});
        QCOMPARE(check.exitCode, 1);
        QVERIFY(check.err.startsWith(QStringLiteral("decryptFailed: ")) || check.err.startsWith(QStringLiteral("invalidJson: ")));
    }

    void helpShowsAnExample_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("pack") << QStringLiteral("pack");
        QTest::newRow("unpack") << QStringLiteral("unpack");
        QTest::newRow("check") << QStringLiteral("check");
    }
    void helpShowsAnExample()
    {
        QFETCH(QString, command);
        const CliRun help = cli({command, QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        // The example must begin with the command whose help was asked for, so help text copied
        // from another command fails here.
        QVERIFY(help.out.contains(QStringLiteral("Example:\n  quizmere-cli ") + command + QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(TestAuthoringCommands)
#include "tst_authoringcommands.moc"
