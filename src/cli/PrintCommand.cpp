// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"
#include "LibraryExams.h"

#include "core/print/PdfOutput.h"
#include "core/common/SyncWait.h"
#include "core/store/ExamCode.h"
#include "core/store/LibraryPaths.h"
#include "core/store/ListingQueries.h"

#include <QCommandLineParser>
#include <QLoggingCategory>

#include <exception>

namespace {

// Prints one exam, or the review of one of its runs, to a PDF file. print() is the handler given
// to the command registry: parse() turns the arguments into a PrintOptions, document() looks up
// the stored record and builds the printable document, and PdfOutput writes it. The first two hand
// back an empty optional on failure and leave the reason in a `problem` string owned by print(),
// which sends it to the error output. Bad arguments end with status 2 before any look-up, later
// failures with status 1.
struct PrintOptions
{
    QString code;
    QString output;
    bool answers = true;
    bool wrongOnly = false;
    std::optional<qint64> run;
};

// The document asked for, or none with the reason in `problem`.
std::optional<PrintDocument> document(const PrintOptions &options, QString &problem)
{
    // With a run id, the exam content comes from the copy in the run's own record, and the
    // library's exam is not looked up.
    if (options.run) {
        const std::optional<ExamHistory> record = SyncWait::wait(ListingQueries::runById(*options.run));
        // Either code may match, but one must: an id belonging to another exam's run gives the
        // same message as an id that does not exist.
        if (!record || (!ExamCode::same(record->exam_uniquecode, options.code) && !ExamCode::same(record->exam_code, options.code))) {
            problem = QStringLiteral("exam %1 has no run %2").arg(options.code).arg(*options.run);
            return std::nullopt;
        }
        return PrintDocument::runReview(*record, LibraryExams::decode(record->full_exam), options.wrongOnly);
    }
    const std::optional<ExamList> row = LibraryExams::find(options.code);
    if (!row) {
        problem = QStringLiteral("no imported exam has the code %1").arg(options.code);
        return std::nullopt;
    }
    // Nothing is caught here. An exception from a query or from decoding passes to the try block
    // in print(), which reports its text.
    Exam exam = LibraryExams::decode(row->full_exam);
    // The list's title and code are the ones every screen shows.
    exam.ExamTitle = row->exam_title ? row->exam_title : exam.ExamTitle;
    exam.ExamCode = row->exam_code ? row->exam_code : exam.ExamCode;
    // A row without an image path resolves an empty string. `wrongOnly` plays no part here, since
    // parse() refuses it without a run.
    return PrintDocument::examSheet(exam, LibraryPaths::resolve(row->exam_imagepath.value_or(QString())), options.answers);
}

// `problem` must be empty on entry, because the last check takes any text in it as a failure.
std::optional<PrintOptions> parse(const QStringList &arguments, QString &problem)
{
    QCommandLineParser parser;
    // The value name FILE is what makes this option take a value; options declared without one,
    // such as `answers`, are plain flags.
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("FILE"));
    const QCommandLineOption answers(QStringLiteral("answers"));
    const QCommandLineOption noAnswers(QStringLiteral("no-answers"));
    const QCommandLineOption run(QStringLiteral("run"), QString(), QStringLiteral("RUNID"));
    const QCommandLineOption wrongOnly(QStringLiteral("wrong-only"));
    parser.addOptions({output, answers, noAnswers, run, wrongOnly});
    // QCommandLineParser takes the first list entry as the program name and skips it, so "print"
    // stands in front; without it the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("print")} + arguments)) {
        problem = parser.errorText();
        return std::nullopt;
    }
    PrintOptions options;
    // Only --no-answers changes the setting. --answers restates the default and is looked at again
    // just for the conflict check below.
    options.answers = !parser.isSet(noAnswers);
    options.wrongOnly = parser.isSet(wrongOnly);
    options.output = parser.value(output);
    if (parser.isSet(run)) {
        bool ok = false;
        // toLongLong() gives 0 with `ok` false for text such as "abc", so "abc", "0" and "-3" are
        // all refused here.
        options.run = parser.value(run).toLongLong(&ok);
        if (!ok || *options.run <= 0)
            problem = QStringLiteral("--run takes a run's id (see 'quizmere-cli runs')");
    }
    // Only the first failing check of this chain is reported, and it replaces a message about
    // --run set above. "AZ-900 --wrong-only -o a.pdf" passes the first four checks and stops at
    // the last one.
    if (parser.positionalArguments().size() != 1)
        problem = QStringLiteral("one exam code expected");
    else if (options.output.isEmpty())
        problem = QStringLiteral("-o FILE.pdf is required");
    else if (parser.isSet(answers) && parser.isSet(noAnswers))
        problem = QStringLiteral("--answers and --no-answers exclude each other");
    else if (options.run && parser.isSet(noAnswers))
        problem = QStringLiteral("a run is printed with its answers; --no-answers is for an exam");
    else if (options.wrongOnly && !options.run)
        problem = QStringLiteral("--wrong-only needs --run");
    if (!problem.isEmpty())
        return std::nullopt;
    // The chain above made sure there is exactly one positional argument, so first() has an
    // element to return.
    options.code = parser.positionalArguments().first();
    return options;
}

int print(const QStringList &arguments)
{
    QString problem;
    const std::optional<PrintOptions> options = parse(arguments, problem);
    if (!options) {
        CliOutput::err(QStringLiteral("quizmere-cli print: %1; see 'quizmere-cli print --help'\n").arg(problem));
        return 2;
    }
    // Turns off debug messages of Qt's default logging category, so they do not mix with the
    // command's own messages.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    std::optional<PrintDocument> printed;
    try {
        printed = document(*options, problem);
    } catch (const std::exception &error) {
        problem = QString::fromUtf8(error.what());
    }
    QString error;
    // Skipped when there is no document, which keeps the reason already in `problem`. The document
    // is moved out, so `printed` must not be used after this.
    if (printed && !PdfOutput::write(std::move(*printed), options->output, &error))
        problem = QStringLiteral("%1: %2").arg(options->output, error);
    if (!problem.isEmpty()) {
        CliOutput::err(QStringLiteral("quizmere-cli print: %1\n").arg(problem));
        return 1;
    }
    return 0;
}

// Initialising this constant is what registers the command, before main() runs; the value itself
// is not read here.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("print"),
    QStringLiteral("write an exam's questions, or a run's review, to a PDF file"),
    QStringLiteral("Usage: quizmere-cli print CODE -o FILE.pdf [--answers|--no-answers] [--run RUNID [--wrong-only]]\n"
                   "Writes the questions of the exam with this unique code or exam code to a PDF file:\n"
                   "with the right answers and explanations beside each question (--answers, the\n"
                   "default), or as a paper test with an answer key at the end (--no-answers).\n"
                   "With --run, writes the review of that run of the exam instead: its figures, then\n"
                   "every question with the answer given, the right answer and the explanation.\n"
                   "Pictures are drawn with their areas and tiles; the paper is A4, or Letter where\n"
                   "the locale measures in inches. The file is written whole or not at all.\n\n"
                   "  -o, --output FILE  the PDF file to write (replaced when it exists)\n"
                   "  --answers          the answers beside the questions (default)\n"
                   "  --no-answers       no answers beside the questions; an answer key at the end\n"
                   "  --run RUNID        the review of this run (ids: 'quizmere-cli runs --exam CODE')\n"
                   "  --wrong-only       with --run: only the questions answered wrongly\n\n"
                   "Exits with status 1 when the exam or run is not found, its copy cannot be read or\n"
                   "the file cannot be written, 2 on bad arguments.\n\n"
                   "Example:\n"
                   "  quizmere-cli print AZ-900 --no-answers -o az-900-test.pdf\n"),
    print,
    true,
});

} // namespace
