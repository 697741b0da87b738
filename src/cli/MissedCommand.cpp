// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"
#include "LibraryExams.h"
#include "TextTable.h"

#include "core/common/Common.h"
#include "core/common/SyncWait.h"
#include "core/mistakes/MissedRanking.h"

#include <QCommandLineParser>
#include <QLoggingCategory>

#include <exception>

namespace {

// Ranks the questions of one exam by how many finished runs missed them and prints them as a
// table. missed finds the exam and decodes it, lets MissedRanking::fill score runs that have no
// stored outcomes yet, and passes what could not be stored on to MissedRanking::rank, so the fill
// has to come first. A failed fill does not end the command: the ranking is still shown, but the
// exit status becomes 1. This number is the limit when -n is not given.
constexpr qsizetype defaultCount = 20;
// The greatest length of a question's text in the table, counted with the three dots.
constexpr qsizetype shownText = 60;

// The question's text on one line, cut to fit a row.
QString oneLine(const Questions &question)
{
    // AskHtml is used when Ask is absent, not when it is merely empty. simplified() turns line
    // breaks and runs of spaces into single spaces, which keeps the table row on one line.
    QString text = question.Ask.value_or(question.AskHtml.value_or(QString())).simplified();
    // A text of 61 characters is cut to 57 and gets three dots, 60 in all; one of exactly 60 stays
    // whole.
    if (text.size() > shownText)
        text = text.left(shownText - 3) + QStringLiteral("...");
    return text;
}

int missed(const QStringList &arguments)
{
    QCommandLineParser parser;
    // The value name makes -n an option that takes a value; without it the number would count as a
    // second exam code.
    const QCommandLineOption count(QStringList{QStringLiteral("n")}, QString(), QStringLiteral("N"));
    parser.addOption(count);
    bool countOk = true;
    qsizetype limit = defaultCount;
    const bool parsed = parser.parse(QStringList{QStringLiteral("missed")} + arguments);
    if (parsed && parser.isSet(count)) {
        // countOk turns false for text that is no whole number or does not fit in 64 bits; the
        // next line also refuses 0 and negative numbers. Without -n it keeps its starting value,
        // true.
        limit = parser.value(count).toLongLong(&countOk);
        countOk = countOk && limit > 0;
    }
    if (!parsed || parser.positionalArguments().size() != 1 || !countOk) {
        // The parser's own error comes first, then the number, then the count of codes, so the
        // message names the first thing that went wrong.
        const QString problem = !parsed ? parser.errorText()
            : !countOk                  ? QStringLiteral("-n takes a whole number above 0")
                                        : QStringLiteral("one exam code expected");
        CliOutput::err(QStringLiteral("quizmere-cli missed: %1; see 'quizmere-cli missed --help'\n").arg(problem));
        return 2;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const QString code = parser.positionalArguments().first();

    Exam exam;
    QString uniqueCode;
    try {
        const std::optional<ExamList> row = LibraryExams::find(code);
        if (!row) {
            CliOutput::err(QStringLiteral("quizmere-cli missed: no imported exam has the code %1\n").arg(code));
            return 1;
        }
        // The runs are looked up by the unique code of the row found, because the user may have
        // typed the exam code instead.
        uniqueCode = row->exam_uniquecode.value_or(QString());
        exam = LibraryExams::decode(row->full_exam);
    } catch (const std::exception &error) {
        CliOutput::err(QStringLiteral("quizmere-cli missed: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    // Runs finished before their outcomes were kept are scored once here; on a library that
    // cannot be written they are scored again at every call.
    MissedRanking::Filled filled;
    bool everyRunCounted = true;
    try {
        filled = SyncWait::wait(MissedRanking::fill(uniqueCode));
    } catch (const std::exception &error) {
        CliOutput::err(QStringLiteral("quizmere-cli missed: the earlier finished runs could not be counted: %1\n")
                           .arg(QString::fromUtf8(error.what())));
        everyRunCounted = false;
    }
    QList<MissedQuestion> ranking;
    try {
        // A limit above the number of questions is lowered to that number. filled.unstored is
        // empty if the fill failed, and the ranking then rests on the stored outcomes.
        ranking = MissedRanking::rank(exam, uniqueCode, std::min<qsizetype>(limit, exam.Questions.size()), filled.unstored);
    } catch (const std::exception &error) {
        CliOutput::err(QStringLiteral("quizmere-cli missed: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    if (ranking.isEmpty()) {
        // With runs left uncounted, an empty ranking does not prove that nothing was missed, so
        // the reassuring line is withheld and the error printed above stands alone.
        if (!everyRunCounted)
            return 1;
        CliOutput::out(QStringLiteral("No missed questions.\n"));
        return 0;
    }
    QList<QStringList> rows{{QStringLiteral("RANK"), QStringLiteral("ID"), QStringLiteral("MISSED"),
                             QStringLiteral("LAST MISSED"), QStringLiteral("QUESTION")}};
    for (qsizetype i = 0; i < ranking.size(); ++i) {
        const MissedQuestion &missed = ranking.at(i);
        // position is an index into the questions of the exam that was passed to rank, so the row
        // has to be looked up in that same decoded exam.
        const Questions &question = *exam.Questions.at(missed.position);
        rows.append({QString::number(i + 1), question.ID ? QString::number(*question.ID) : QStringLiteral("-"),
                     QString::number(missed.misses), Common::formatDatetimeEn(missed.lastMissed), oneLine(question)});
    }
    CliOutput::out(TextTable::aligned(rows));
    return everyRunCounted ? 0 : 1;
}

const bool registered = CliCommandRegistry::add({
    QStringLiteral("missed"),
    QStringLiteral("list the questions of an exam missed most across its finished runs"),
    QStringLiteral("Usage: quizmere-cli missed CODE [-n N]\n"
                   "Lists the questions of the exam with this unique code or exam code that its\n"
                   "finished runs answered wrongly most often: rank, question ID, the number of runs\n"
                   "that missed it, when it was last missed and the start of its text. Ties go to\n"
                   "the question missed most recently. Questions are told apart by their IDs when\n"
                   "the exam's IDs are all present and unique, else by their text; questions the\n"
                   "exam no longer holds are left out.\n\n"
                   "  -n N   list at most N questions (default 20)\n\n"
                   "Exits with status 1 when the exam is not imported, the library cannot be read, or\n"
                   "earlier runs could not be counted (what was counted is listed). A library that\n"
                   "cannot be written is counted all the same.\n\n"
                   "Example:\n"
                   "  quizmere-cli missed AZ-900 -n 10\n"),
    missed,
});

} // namespace
