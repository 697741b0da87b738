// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportTestServer.h"
#include "support/CliRun.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/QuestionLines.h"
#include "core/pictures/DragDropBoard.h"
#include "core/pictures/TilePictures.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"
#include "core/store/ExamRepository.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QtTest>

namespace {

// Runs the command-line program with these arguments and waits for its result. Nothing is fed to
// it, so a command has to work from its arguments, its files and the environment.
CliRun cli(const QStringList &arguments)
{
    return CliRun::of(QStringLiteral(QUIZMERE_CLI), arguments);
}

// The path of a sample bank. These are the files under the core tests' folder, so a change to one
// of them can alter the counts and line numbers expected here.
QString bank(const QString &name)
{
    return QStringLiteral(QUIZMERE_SOURCE_DIR "/tests/core/banks/banks/") + name;
}

// Reads an exam file inside the test, with the default exam key, so that two exams can be compared
// field by field without relying on unpack.
Exam examIn(const QString &axoPath)
{
    return AxoHandle::jsonDecode(AesEcbCipher(QByteArray(AppSettings::defaultExamKey)), QString::fromUtf8(TestFiles::read(axoPath)));
}

// Every file below directory, relative to it, sorted.
QStringList filesBelow(const QString &directory)
{
    QStringList files;
    // Hidden files are included, so a leftover whose name starts with a dot would show up in a
    // comparison. Folders are not listed, and an empty one goes unnoticed.
    QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(directory).relativeFilePath(it.next()));
    // QDirIterator promises no order, and the lists are compared element by element.
    files.sort();
    return files;
}

// The fields a bank carries of each question.
QStringList bankFields(const Exam &exam)
{
    // Makes one line of text per question, so two exams can be compared as string lists and a
    // difference shows which question it is in. Question IDs and picture lists are not part of it;
    // the round trip test compares the picture lists separately.
    QStringList fields;
    for (const QuestionPtr &question : exam.Questions) {
        QString choices;
        // A right choice is marked with a star: choices a (right) and b (wrong) give "a*|b|". The
        // order of the choices therefore counts too.
        for (const ChoicesItems &choice : question->ChoicesItems)
            choices += choice.ChoiceText.value_or(QString()) + (choice.IsCorrect.value_or(false) ? QStringLiteral("*|") : QStringLiteral("|"));
        // A missing type shows as -1, while a missing text looks the same as an empty one. The
        // four texts are put in by one arg call, so a percent sign with a digit inside a question
        // is not mistaken for a placeholder.
        fields.append(QStringLiteral("%1 %2 [%3] %4 (%5)")
                          .arg(question->QuestionType.value_or(-1))
                          .arg(question->AskHtml.value_or(QString()), choices, question->Explanation.value_or(QString()),
                               question->Memo.value_or(QString())));
    }
    return fields;
}

// An exam in the program's own JSON, not a bank: it is the input for the export tests and for the
// test that bank options need --from.
const QString exampleSource = QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json");

} // namespace

// Takes question banks through the command-line program in both directions and checks what
// arrives. Moodle XML and GIFT banks are packed into exam files, which check, import and unpack
// then read. The first test goes furthest: it also reads the imported exam back from the
// repository, answers it and scores it inside the test process. The others look at messages, exit
// codes and files, above all that a refused bank leaves nothing behind. Packing a bank takes a
// unique code from the command line, so the tests that expect success pass one.
class TestBankCommands : public QObject
{
    Q_OBJECT

private slots:
    // A Moodle bank with pictures, packed into the bundled server's image folder, imports with
    // every picture fetched, and every picture line of the stored exam finds its file.
    void packedMoodleBankImportsWithItsPictures()
    {
        TestEnvironment environment;
        // The server comes before pack because pack writes the pictures straight into the server's
        // image folder. Declared after the environment, it is also destroyed before it.
        ImportTestServer server(environment);
        const QString axo = environment.path(QStringLiteral("net.axo"));

        const CliRun pack = cli({QStringLiteral("pack"), QStringLiteral("--from"), QStringLiteral("moodle-xml"),
                              bank(QStringLiteral("networking.xml")), QStringLiteral("-o"), axo, QStringLiteral("--unique-code"),
                              QStringLiteral("NET-1"), QStringLiteral("--code"), QStringLiteral("NET-101"), QStringLiteral("--title"),
                              QStringLiteral("Networking basics"), QStringLiteral("--version"), QStringLiteral("2"),
                              QStringLiteral("--images-out"), server.imagesDirectory()});
        QCOMPARE(pack.exitCode, 0);
        // The kinds add up to the five questions: 2 + 1 + 1 + 1. True/false has its own count
        // here, but in the exam file it is a single choice question, so check reports 3 single
        // choice below.
        QVERIFY2(pack.out.contains(QStringLiteral(
                     ": 5 questions packed (single choice 2, multiple choice 1, true/false 1, drag and drop 1), 5 pictures -> %1\n")
                                       .arg(axo)),
                 qPrintable(pack.out));
        // Title and code were both given, so the summary has no need to say where they came from.
        QVERIFY(!pack.out.contains(QStringLiteral("The exam's title")));
        QVERIFY(pack.out.contains(QStringLiteral("Skipped or reduced (7):\n")));
        // Something that cannot be carried over is reported with the question's name and its line
        // in the bank, and does not make pack fail.
        QVERIFY(pack.out.contains(QStringLiteral("  \"Default port\" (line 10): answer feedback left out\n")));
        // The tile's file name is derived from its text, so the expected name comes from the same
        // function and is not written out here.
        const QString tile = QStringLiteral("NET-1/") + TilePictures::tileName(QStringLiteral("443"));
        // The pictures lie in a folder named after the unique code. The expected names are in
        // sorted order because filesBelow sorts its result.
        QCOMPARE(filesBelow(server.imagesDirectory()),
                 (QStringList{QStringLiteral("NET-1/board.jpg"), QStringLiteral("NET-1/my_net.png.jpg"), QStringLiteral("NET-1/q5-router.png.jpg"),
                              QStringLiteral("NET-1/router.png.jpg"), tile}));

        const CliRun check = cli({QStringLiteral("check"), axo});
        QCOMPARE(check.exitCode, 0);
        QVERIFY2(check.out.contains(QStringLiteral("Title:       Networking basics\nCode:        NET-101\nVersion:     2\n")),
                 qPrintable(check.out));
        QVERIFY2(check.out.contains(QStringLiteral(
                     "Questions:   5 (single choice 3, multiple choice 1, drag and drop 1, hot area 0, text only 0)\n")),
                 qPrintable(check.out));
        QVERIFY(check.out.contains(QStringLiteral("Images:      5\n")));

        const CliRun import = cli({QStringLiteral("import"), axo});
        QCOMPARE(import.exitCode, 0);
        QVERIFY2(import.out.contains(QStringLiteral("  Images:      5 downloaded, 0 missing\n")), qPrintable(import.out + import.err));
        // Five requests for five pictures: each is fetched once, with no repeats.
        QCOMPARE(server.requestsFor(QStringLiteral("/images/NET-1/")), 5);

        // The import ran in another process; the test reads its result through the repository. The
        // query is asynchronous, so SyncWait waits for its rows.
        const QList<ExamList> rows = SyncWait::wait(ExamRepository::instance().queryAllExams());
        QCOMPARE(rows.size(), 1);
        const QString imageDirectory = rows.first().exam_imagepath.value_or(QString());
        // The database keeps the exam in the same encrypted form as the exam file, so the same
        // decoding with the default exam key applies.
        const Exam stored = AxoHandle::jsonDecode(AesEcbCipher(QByteArray(AppSettings::defaultExamKey)), *rows.first().full_exam);
        int pictureLines = 0;
        for (const QuestionPtr &question : stored.Questions) {
            for (const QString &line : QuestionLines::split(question->AskHtml)) {
                if (!QuestionLines::isImageLine(line))
                    continue;
                ++pictureLines;
                // Gives the local file that belongs to a picture line, or an empty string if there
                // is none, which is what the next check catches.
                const QString file = QuestionLines::imageFile(imageDirectory, line);
                QVERIFY2(!file.isEmpty(), qPrintable(line));
                // The first bytes tell the real format. A drag and drop board is a JPEG, while the
                // bank's own pictures are still PNG although their stored names end in .jpg.
                QVERIFY(TestFiles::read(file).startsWith(question->QuestionType == Questions::dragAndDrop ? "\xFF\xD8" : "\x89PNG"));
            }
        }
        // Without this count the loop would also pass if it met no picture line at all. It is one
        // less than the five files, so not every picture stands on a line of a question's text;
        // the tile's picture is checked below through the board.
        QCOMPARE(pictureLines, 4);

        // A run of the imported exam, every question answered with its right choices and the
        // tile dropped on its box, scores all.
        RunSteps::startRun(rows.first(), ExamSetting{false, 1, 5, false});
        // A reference to the global run, not a copy. The reference is const, but the questions are
        // held by pointer, so the answers set below reach the exam that is scored.
        const Exam &run = Global::initExam.exam;
        QCOMPARE(run.Questions.size(), 5);
        for (const QuestionPtr &question : run.Questions) {
            if (question->QuestionType == Questions::dragAndDrop) {
                DragDropBoard board(question, imageDirectory);
                board.build(1.0, false);
                // There are two entries: the first is used as the tile that is dragged, the second
                // as the box it is dropped on.
                const QList<DraggableInfo> infos = board.draggableInfos();
                QCOMPARE(infos.size(), 2);
                QVERIFY(QFileInfo::exists(infos[0].imagePath));
                // Shown as the runner shows it (the targets get their ids), the tile placed.
                const qint64 position = run.Questions.indexOf(question);
                // This has to come before placeTile, which works on the question as the session
                // service has set it up.
                ExamSessionService::instance().showQuestion(position);
                // Turns the two drag ids into the label and target indexes that placeTile takes.
                // There is no result when the pair is not a valid drop, so it is checked before it
                // is used.
                const std::optional<DragDropBoard::TilePlacement> placement =
                    board.placement(infos[0].dragId, infos[1].dragId);
                QVERIFY(placement);
                QVERIFY(ExamSessionService::instance().placeTile(position, placement->labelIndex, placement->targetIndex));
                // A drag and drop question is answered by its tile and has no choices to select.
                continue;
            }
            for (const ChoicesItems &choice : question->ChoicesItems) {
                if (!choice.IsCorrect.value_or(false))
                    continue;
                // Single choice, which includes true/false here, keeps one answer in
                // selectedOption, while multiple choice collects its answers in selectedOptions.
                // An answer stored in the other field would not count as given.
                if (question->QuestionType == Questions::singleChoice)
                    question->selectedOption = choice;
                else
                    question->selectedOptions.append(choice);
            }
        }
        // No wrong answer means that the right choices and the tile's target survived packing,
        // storing and reading.
        QCOMPARE(ExamScoringService().score(run).incorrectCount, 0);
        // One answer is now made wrong, to show that the zero above comes from real scoring and
        // not from a score that never finds a mistake.
        run.Questions[2]->selectedOption = run.Questions[2]->ChoicesItems[0]; // True, where False is right
        QCOMPARE(ExamScoringService().score(run).incorrectCount, 1);
    }

    // Without --title and --code, the bank names the exam, and the summary says how.
    void titleAndCodeFromTheBank_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("checked");
        // The capital letter tells the sources apart: the category is "Networking", while the
        // file's name would give "networking".
        QTest::newRow("xml: its top category") << QStringLiteral("moodle-xml") << QStringLiteral("networking.xml") << QStringList()
                                               << QStringLiteral("The exam's title and code: \"Networking\", the bank's top category")
                                               << QStringLiteral("Title:       Networking\nCode:        Networking\n");
        // The GIFT row falls back to the file's name without its extension.
        QTest::newRow("gift: the file's name") << QStringLiteral("gift") << QStringLiteral("networking.gift") << QStringList()
                                               << QStringLiteral("The exam's title and code: \"networking\", the file's name")
                                               << QStringLiteral("Title:       networking\nCode:        networking\n");
        // With the code given, the bank's name fills in the title alone, and the message speaks of
        // the title only.
        QTest::newRow("only the code given") << QStringLiteral("gift") << QStringLiteral("networking.gift")
                                             << QStringList{QStringLiteral("--code"), QStringLiteral("N-1")}
                                             << QStringLiteral("The exam's title: \"networking\", the file's name")
                                             << QStringLiteral("Title:       networking\nCode:        N-1\n");
    }
    void titleAndCodeFromTheBank()
    {
        QFETCH(QString, format);
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("out.axo"));
        // The unique code is passed in each row because a bank cannot be packed without one; the
        // row's own options come last.
        const CliRun pack = cli(QStringList{QStringLiteral("pack"), QStringLiteral("--from"), format, bank(file), QStringLiteral("-o"), axo,
                                            QStringLiteral("--unique-code"), QStringLiteral("U")}
                                + options);
        QCOMPARE(pack.exitCode, 0);
        QFETCH(QString, said);
        QVERIFY2(pack.out.contains(said), qPrintable(pack.out));
        // The message of pack is not enough: the title and code are also read back from the file
        // it wrote.
        const CliRun check = cli({QStringLiteral("check"), axo});
        QFETCH(QString, checked);
        QVERIFY2(check.out.contains(checked), qPrintable(check.out));
    }

    void packedGiftBankImports()
    {
        TestEnvironment environment;
        ImportTestServer server(environment);
        const QString axo = environment.path(QStringLiteral("net.axo"));
        // No --images-out is given here, so pack only reports how many pictures there are. The
        // import must still end with 0 and store the exam.
        const CliRun pack = cli({QStringLiteral("pack"), QStringLiteral("--from"), QStringLiteral("gift"),
                              bank(QStringLiteral("networking.gift")), QStringLiteral("-o"), axo, QStringLiteral("--unique-code"),
                              QStringLiteral("GIFT-1")});
        QCOMPARE(pack.exitCode, 0);
        QVERIFY2(pack.out.contains(QStringLiteral(
                     ": 7 questions packed (single choice 4, multiple choice 1, true/false 1, drag and drop 1), 3 pictures -> %1\n")
                                       .arg(axo)),
                 qPrintable(pack.out));
        // A question type that cannot be packed is skipped with its line number. It is not among
        // the seven, and the exit code stays 0.
        QVERIFY(pack.out.contains(QStringLiteral("  line 32: skipped: short-answer questions cannot be packed\n")));
        const CliRun import = cli({QStringLiteral("import"), axo});
        QCOMPARE(import.exitCode, 0);
        QVERIFY2(import.out.contains(QStringLiteral("  Unique code: GIFT-1\n")), qPrintable(import.out));
        // Exactly one exam is in the repository, so the import stored it and did so once.
        QCOMPARE(SyncWait::wait(ExamRepository::instance().queryAllExams()).size(), 1);
    }

    // Every failure: status 1 (2 for a usage error), a message that names the problem (and its line), no file written.
    void refusedBanksWriteNothing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status"); // 2: the command line does not say what to do
        // A valid unique code for the rows that test something else, so that they fail for their
        // own reason and not for a missing code.
        const QStringList code{QStringLiteral("--unique-code"), QStringLiteral("U1")};
        QTest::newRow("xml not well-formed") << QStringLiteral("moodle-xml") << QByteArray("<quiz>\n<question>\n</quiz>\n") << code
                                             << QStringLiteral("bank:3: not well-formed XML: ") << 1;
        QTest::newRow("xml of another kind") << QStringLiteral("moodle-xml") << QByteArray("<html/>") << code
                                             << QStringLiteral("bank:1: not a Moodle XML bank: the document is <html>, not <quiz>\n") << 1;
        QTest::newRow("gift not closed") << QStringLiteral("gift") << QByteArray("Q {=a ~b}\n\nR {\n=a\n") << code
                                         << QStringLiteral("bank:3: the answers that start with { are not closed\n") << 1;
        QTest::newRow("gift empty") << QStringLiteral("gift") << QByteArray() << code << QStringLiteral("bank:1: the bank is empty\n") << 1;
        // A lone right answer makes a short-answer question, which is skipped. As nothing remains
        // to be packed, the skipped question becomes a failure, and the note about it still comes
        // first. The %1 stands for the bank's path, filled in by the test.
        QTest::newRow("gift nothing packable")
            << QStringLiteral("gift") << QByteArray("Q {=a}\n") << code
            << QStringLiteral("  line 1: skipped: short-answer questions cannot be packed\n"
                              "quizmere-cli pack: %1: no question of the bank can be packed (see the notes above)\n") << 1;
        QTest::newRow("no unique code") << QStringLiteral("gift") << QByteArray("Q {=a ~b}") << QStringList()
                                        << QStringLiteral("a bank has no unique code; give one with --unique-code CODE") << 2;
        // A code made of blanks counts as none, with the same message and status as the row above.
        QTest::newRow("blank unique code") << QStringLiteral("gift") << QByteArray("Q {=a ~b}")
                                           << QStringList{QStringLiteral("--unique-code"), QStringLiteral("  ")}
                                           << QStringLiteral("a bank has no unique code") << 2;
        // Status 1, not 2: the command line is complete, and it is the value that is refused,
        // because the code becomes a folder name.
        QTest::newRow("unique code with a slash") << QStringLiteral("gift") << QByteArray("Q {=a ~b}")
                                                  << QStringList{QStringLiteral("--unique-code"), QStringLiteral("a/b")}
                                                  << QStringLiteral("the unique code \"a/b\" names the exam's picture folder") << 1;
        QTest::newRow("unknown format") << QStringLiteral("csv") << QByteArray("Q {=a ~b}") << code
                                        << QStringLiteral("unknown bank format \"csv\"; --from takes moodle-xml or gift") << 2;
        QTest::newRow("xml declaring entities")
            << QStringLiteral("moodle-xml")
            << QByteArray("<!DOCTYPE quiz [\n<!ENTITY e \"x\">\n]>\n<quiz>" + QByteArray("&e;").repeated(100000) + "</quiz>") << code
            << QStringLiteral("bank:3: entity declarations are not supported\n") << 1;
        QTest::newRow("gift, a question of too many answers")
            << QStringLiteral("gift") << QByteArray("Q {=a ~b}\n\nR {=a" + QByteArray(" ~b").repeated(5000) + "}") << code
            << QStringLiteral("bank:3: the question has more than 1000 answers; a bank's question is refused beyond that\n") << 1;
    }
    void refusedBanksWriteNothing()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        QFETCH(int, status);
        TestEnvironment environment;
        // The name has no extension and no -o is passed, so the output would be bank.axo beside
        // it. That is the path checked at the end.
        const QString source = environment.path(QStringLiteral("bank"));
        const QString images = environment.path(QStringLiteral("images"));
        TestFiles::write(source, content);
        const CliRun run = cli(QStringList{QStringLiteral("pack"), QStringLiteral("--from"), format, source, QStringLiteral("--images-out"),
                                        images}
                            + options);
        QCOMPARE(run.exitCode, status);
        // The path is put in only where the message has a place for it, since arg on a text
        // without a placeholder prints a warning.
        QVERIFY2(run.err.contains(message.contains(QStringLiteral("%1")) ? message.arg(source) : message), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(environment.path(QStringLiteral("bank.axo"))));
        // Not even an empty picture folder may be left behind.
        QVERIFY(!QFileInfo::exists(images));
    }

    // The exam file and the pictures are written both or neither: an exam file that cannot be
    // made leaves the pictures unwritten, pictures that cannot be written leave no exam file.
    void examFileAndPicturesBothOrNeither_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("imagesOut");
        QTest::addColumn<QString>("message");
        // Pack does not create the folder of its output file. The picture folder would be writable
        // here, so a picture written too early would be seen.
        QTest::newRow("exam file in a missing folder") << QStringLiteral("missing/net.axo") << QStringLiteral("images")
                                                       << QStringLiteral("missing/net.axo: ");
        // The reverse case: the exam file could be written, but the picture folder cannot be made
        // because a file has that name.
        QTest::newRow("picture folder is a file") << QStringLiteral("net.axo") << QStringLiteral("taken")
                                                  << QStringLiteral("the folder cannot be made");
    }
    void examFileAndPicturesBothOrNeither()
    {
        QFETCH(QString, output);
        QFETCH(QString, imagesOut);
        QFETCH(QString, message);
        TestEnvironment environment;
        const QString source = environment.path(QStringLiteral("bank.gift"));
        // The matching question is needed because it becomes a drag and drop question with
        // pictures. With the first question alone there would be nothing to write into the picture
        // folder.
        TestFiles::write(source, "Q {=a ~b}\n\nMatch. {=HTTPS -> 443 =SSH -> 22}\n");
        TestFiles::write(environment.path(QStringLiteral("taken")), "a file");
        const CliRun run = cli({QStringLiteral("pack"), QStringLiteral("--from"), QStringLiteral("gift"), source, QStringLiteral("-o"),
                                environment.path(output), QStringLiteral("--unique-code"), QStringLiteral("U1"),
                                QStringLiteral("--images-out"), environment.path(imagesOut)});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(environment.path(output)));
        QVERIFY(!QFileInfo::exists(environment.path(QStringLiteral("images"))));
        // The file in the way must still be a file and not have been replaced by a folder.
        QVERIFY(QFileInfo(environment.path(QStringLiteral("taken"))).isFile());
    }

    // A JSON exam carries its own unique code, so the option has no meaning without --from. It is
    // refused as a usage error, with status 2, and not silently ignored.
    void bankOptionsNeedFrom()
    {
        TestEnvironment environment;
        const CliRun run = cli({QStringLiteral("pack"), exampleSource, QStringLiteral("-o"), environment.path(QStringLiteral("x.axo")),
                             QStringLiteral("--unique-code"), QStringLiteral("U")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("--unique-code is for banks")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(environment.path(QStringLiteral("x.axo"))));
    }

    // Moodle XML out and in again keeps every question's text, choices, right answers,
    // explanation and pictures.
    void moodleRoundTrip()
    {
        TestEnvironment environment;
        const QString first = environment.path(QStringLiteral("first.axo"));
        const QString xml = environment.path(QStringLiteral("out.xml"));
        const QString second = environment.path(QStringLiteral("second.axo"));
        const QString images = environment.path(QStringLiteral("images"));
        const QString imagesAgain = environment.path(QStringLiteral("images-again"));
        // Without its matching question, which goes in as drag and drop and does not come out.
        const QString source = environment.path(QStringLiteral("networking.xml"));
        QByteArray fixture = TestFiles::read(bank(QStringLiteral("networking.xml")));
        const qsizetype matching = fixture.indexOf("<question type=\"matching\">");
        // Removes from the opening tag to the end of the closing one; 11 is the length of
        // "</question>". With the opening at 100 and the closing tag at 400, 400 + 11 - 100 = 311
        // bytes go.
        fixture.remove(matching, fixture.indexOf("</question>", matching) + 11 - matching);
        TestFiles::write(source, fixture);
        QCOMPARE(cli({QStringLiteral("pack"), QStringLiteral("--from"), QStringLiteral("moodle-xml"), source,
                      QStringLiteral("-o"), first, QStringLiteral("--unique-code"), QStringLiteral("NET-1"), QStringLiteral("--images-out"), images})
                     .exitCode,
                 0);

        // The exam file holds only the pictures' names, so the export needs the folder that pack
        // has just filled in order to embed them.
        const CliRun unpack = cli({QStringLiteral("unpack"), first, QStringLiteral("--to"), QStringLiteral("moodle-xml"), QStringLiteral("-o"),
                                xml, QStringLiteral("--images"), images});
        QCOMPARE(unpack.exitCode, 0);
        // The summary goes to standard error, which keeps standard output free for the bank itself
        // when there is no -o.
        QCOMPARE(unpack.err, QStringLiteral("4 of 4 questions exported to moodle-xml\n"));
        // The picture is exported under its name in the original bank, my_net.png, without the
        // .jpg that packing had added.
        QVERIFY(TestFiles::read(xml).contains("<file name=\"my_net.png\" path=\"/\" encoding=\"base64\">"));

        // The same unique code as the first time: it names the picture folder, and another one
        // would make the picture paths differ.
        const CliRun repack = cli({QStringLiteral("pack"), QStringLiteral("--from"), QStringLiteral("moodle-xml"), xml, QStringLiteral("-o"),
                                second, QStringLiteral("--unique-code"), QStringLiteral("NET-1"), QStringLiteral("--images-out"),
                                imagesAgain});
        QCOMPARE(repack.exitCode, 0);
        // The first pack may have left things out, such as answer feedback. What the export wrote
        // must go in without any further loss.
        QVERIFY2(!repack.out.contains(QStringLiteral("Skipped or reduced")), qPrintable(repack.out));
        QCOMPARE(bankFields(examIn(second)), bankFields(examIn(first)));
        QCOMPARE(examIn(second).ExamImgs, examIn(first).ExamImgs);
        const QStringList files = filesBelow(images);
        // The names are compared first, so the loop below finds a counterpart for each file. It
        // then compares the contents byte by byte.
        QCOMPARE(filesBelow(imagesAgain), files);
        for (const QString &file : files)
            QCOMPARE(TestFiles::read(QDir(imagesAgain).filePath(file)), TestFiles::read(QDir(images).filePath(file)));
    }

    void unpackListsWhatItCannotExport_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");
        // The expected text is left empty because the test checks this format by its note about
        // the picture instead.
        QTest::newRow("gift") << QStringLiteral("gift") << QStringList()
                              << QByteArray();
        QTest::newRow("moodle xml with pictures")
            << QStringLiteral("moodle-xml") << QStringList{QStringLiteral("--images"), QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/images")}
            << QByteArray("<file name=\"q2_architecture.jpg\" path=\"/\" encoding=\"base64\">");
    }
    void unpackListsWhatItCannotExport()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, options);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("example.axo"));
        QCOMPARE(cli({QStringLiteral("pack"), exampleSource, QStringLiteral("-o"), axo}).exitCode, 0);
        // Without -o the bank goes to standard output, and the summary and notes arrive separately
        // in err.
        const CliRun run = cli(QStringList{QStringLiteral("unpack"), axo, QStringLiteral("--to"), format} + options);
        QCOMPARE(run.exitCode, 0);
        // Questions 4, 5 and 7 cannot be exported, which leaves 5 of the 8. The exit code is still
        // 0, so a partial export counts as a success.
        QVERIFY2(run.err.startsWith(QStringLiteral("5 of 8 questions exported to %1\nNot exported or reduced (").arg(format)),
                 qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("  question 4: not exportable: drag and drop\n")));
        QVERIFY(run.err.contains(QStringLiteral("  question 5: not exportable: hot area\n")));
        QVERIFY(run.err.contains(QStringLiteral("  question 7: not exportable: text only\n")));
        QFETCH(QByteArray, expected);
        // The same picture has two outcomes: GIFT drops it and says so, while Moodle XML carries
        // it inside the document.
        if (format == u"gift")
            QVERIFY(run.err.contains(QStringLiteral("  question 2: picture q2_architecture.jpg left out: GIFT carries no pictures\n")));
        else
            QVERIFY2(run.out.toUtf8().contains(expected), qPrintable(run.out));
    }

    void unpackRefuses_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        // The list of formats matches pack's message, but the status differs: unpack ends with 1
        // here, while pack treats an unknown format as a usage error with status 2.
        QTest::newRow("unknown format") << QStringList{QStringLiteral("--to"), QStringLiteral("csv")}
                                        << QStringLiteral("unknown bank format \"csv\"; --to takes moodle-xml or gift\n");
        // The option on its own is valid and only its combination with --to is refused, so it is
        // not just ignored.
        QTest::newRow("pretty") << QStringList{QStringLiteral("--to"), QStringLiteral("gift"), QStringLiteral("--pretty")}
                                << QStringLiteral("--pretty is for JSON; it does not go with --to\n");
        QTest::newRow("missing folder")
            << QStringList{QStringLiteral("--to"), QStringLiteral("gift"), QStringLiteral("-o"), QStringLiteral("/nonexistent/dir/out.gift")}
            << QStringLiteral("/nonexistent/dir/out.gift: ");
    }
    void unpackRefuses()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        TestEnvironment environment;
        const QString axo = environment.path(QStringLiteral("example.axo"));
        // The exam file is sound, so a refusal can come only from the options of the row.
        QCOMPARE(cli({QStringLiteral("pack"), exampleSource, QStringLiteral("-o"), axo}).exitCode, 0);
        const CliRun run = cli(QStringList{QStringLiteral("unpack"), axo} + options);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Nothing may be printed before the refusal, or a caller that redirects the output would
        // get part of a bank.
        QVERIFY(run.out.isEmpty());
    }
};

// There is no GUI application here, so what the first test uses in this process, the board, the
// session and the scoring, has to work without one.
QTEST_GUILESS_MAIN(TestBankCommands)
#include "tst_bankcommands.moc"
