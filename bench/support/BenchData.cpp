// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchData.h"

#include "BenchTiming.h"

#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <stdexcept>

namespace BenchData {

// Supplies the benchmarks with a throwaway data directory, synthetic runs and exams, and a
// reference timing from the sqlite3 tool. The directory has to be set up before the database is
// first used, and the caller keeps it alive, since a QTemporaryDir normally deletes its files when
// destroyed. fillRuns builds its rows from base64Text and writes them through
// insertInOneTransaction; they must be committed before sqlite3Milliseconds runs, because that
// reads the database file from another process.
void useDirectory(const QTemporaryDir &dir)
{
    qputenv("QUIZMERE_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("QUIZMERE_CONFIG", dir.filePath(QStringLiteral("quizmere.conf")).toUtf8());
    qunsetenv("QUIZMERE_EXAM_KEY");
    // Comes after the environment changes, so that the settings are read with the new paths and
    // without an inherited key.
    AppSettings::reload();
}

void useDirectorySignedIn(const QTemporaryDir &dir)
{
    useDirectory(dir);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    Global::init();
    Global::user.login = QStringLiteral("bench@example.com");
    Global::user.lastLogin = Timestamp::now();
}

void insertInOneTransaction(int count, const std::function<void(int)> &insertOne)
{
    QSqlDatabase db = DbHelper::instance().database();
    // Without a surrounding transaction SQLite commits every insert on its own, which makes
    // filling thousands of rows far slower. insertOne has to write through this same connection
    // for its rows to belong to it.
    db.transaction();
    for (int i = 0; i < count; ++i)
        insertOne(i);
    db.commit();
}

QString base64Text(int characters)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString text(characters, Qt::Uninitialized);
    // The string starts uninitialized, so this loop must write every position. bounded(64) gives 0
    // to 63, which leaves out the array's closing null.
    for (QChar &c : text)
        c = QLatin1Char(alphabet[QRandomGenerator::global()->bounded(64)]);
    return text;
}

void fillRuns(int runs, int fullExamCharacters)
{
    insertInOneTransaction(runs, [fullExamCharacters](int i) {
        ExamHistory run;
        run.exam_uniquecode = QStringLiteral("exam-%1").arg(i % 25);
        // Padding to two digits keeps the length constant: run 7 ends in 07, run 42 in 42. The
        // values repeat after 100 runs.
        run.exam_test_uniquecode = QStringLiteral("0cc175b9c0f1b6a831c399e2697726%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        run.exam_code = QStringLiteral("AZ-%1").arg(100 + i % 25);
        run.exam_version = QStringLiteral("1.0");
        run.exam_title = QStringLiteral("Microsoft Azure Fundamentals, practice set %1").arg(i % 25);
        run.exam_imagepath = QStringLiteral("/home/user/.local/share/Quizmere/axodata/imgs/exam-%1").arg(i % 25);
        run.exam_import_date = 1709629620000 + i;
        // Runs lie 60000 apart. The LL suffix makes the product 64-bit; as an int it would
        // overflow from i = 35792.
        run.exam_test_datetime = 1709629000000 + i * 60000LL;
        run.elapsed_sec = 600 + i % 3000;
        run.passing_score = 0;
        run.candidate_score = 0;
        run.not_finish = i % 3 == 0 ? 1 : 0;
        run.full_exam_is_saved = 1;
        run.full_exam = base64Text(fullExamCharacters);
        run.full_exam_answer = QString();
        run.exam_filename = QStringLiteral("/home/user/.local/share/Quizmere/axodata/az%1.axo").arg(i % 25);
        run.incorrect_count = i % 40;
        run.marked_count = 0;
        // Only paused runs get incomplete questions: run 3 has 3, run 4 has 0, run 42 has 2.
        run.incomplete_count = run.not_finish == 1 ? i % 40 : 0;
        run.test_mode = 1;
        run.test_range = QStringLiteral("1-40");
        run.exam_count = 40;
        run.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false})");
        DbHelper::instance().insertExamHistory(run);
    });
}

Exam choiceExam(int count)
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Benchmark exam");
    exam.ExamCode = QStringLiteral("BENCH-1");
    exam.ExamVersion = QStringLiteral("1.0");
    exam.UniqueCode = QStringLiteral("BENCH-1");
    const QString ask = QStringLiteral("Which of the following statements about the configuration is true? ").repeated(4);
    const QString explanation = QStringLiteral("The answer follows from the documentation of the service. ").repeated(5);
    for (int i = 1; i <= count; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i;
        question->QuestionType = i % 10 == 0 ? Questions::multipleChoice : Questions::singleChoice;
        question->AskHtml = ask + QString::number(i);
        question->Explanation = explanation;
        for (const char *label : {"A", "B", "C", "D"}) {
            ChoicesItems choice;
            choice.ChoiceLabel = QString::fromLatin1(label);
            choice.ChoiceText = QStringLiteral("An answer choice of moderate length, option ") + choice.ChoiceLabel.value();
            // A is the one correct choice, in the multipleChoice questions too.
            choice.IsCorrect = choice.ChoiceLabel == QStringLiteral("A");
            question->ChoicesItems.append(choice);
        }
        // Every third question stays unanswered. The others pick choice i % 4, so question 4 takes
        // A and is right, while question 5 takes B and is wrong.
        if (i % 3 != 0)
            question->selectedOption = question->ChoicesItems[i % 4];
        exam.Questions.append(question);
    }
    return exam;
}

double sqlite3Milliseconds(int rounds, const QString &sqlite3, const QString &sql)
{
    bool failed = false;
    const double best = BenchTiming::bestMilliseconds(rounds, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(sqlite3, {DbHelper::databasePath(), sql});
        // -1 waits without a time limit. The wait also returns false when the tool could not be
        // started.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            failed = true;
    });
    if (failed)
        throw std::runtime_error("sqlite3 failed");
    return best;
}

} // namespace BenchData
