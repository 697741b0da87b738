// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoFileDecoder.h"
#include "CliCommand.h"
#include "CliOutput.h"

#include "core/exam/Exam.h"

#include <QCommandLineParser>

namespace {

// Only absence gives "(none)": a field that is present but empty prints as an empty value.
QString orNone(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("(none)");
}

// The five numbers are the addends of QuestionCounts::total(), so they sum to the figure printed
// before them. Text only also takes in questions whose type is absent or unknown.
QString questionKinds(const AxoFileDecoder::QuestionCounts &counts)
{
    return QStringLiteral("single choice %1, multiple choice %2, drag and drop %3, hot area %4, text only %5")
        .arg(counts.singleChoice)
        .arg(counts.multipleChoice)
        .arg(counts.dragAndDrop)
        .arg(counts.hotArea)
        .arg(counts.textOnly);
}

int check(const QStringList &arguments)
{
    QCommandLineParser parser;
    // QCommandLineParser skips the first element as the program name, so "check" stands in for it;
    // without it the file name would be skipped. No options are declared, so an argument such as
    // --x fails the parse. Wrong usage returns 2, a file that does not decode returns 1.
    if (!parser.parse(QStringList{QStringLiteral("check")} + arguments) || parser.positionalArguments().size() != 1) {
        CliOutput::err(QStringLiteral("quizmere-cli check: expected one .axo file; see 'quizmere-cli check --help'\n"));
        return 2;
    }
    const QString input = parser.positionalArguments().first();
    const AxoFileDecoder::Result result = AxoFileDecoder::decode(input, AxoFileDecoder::Step::Summary);
    if (!result.ok()) {
        CliOutput::err(QStringLiteral("%1: %2\n").arg(result.errorCode, result.reason));
        return 1;
    }
    // A successful Summary result holds an exam with its questions left out, so their number must
    // come from result.counts, not from exam.Questions.
    const Exam &exam = *result.exam;
    // One arg() call with all the strings fills the places in a single pass, so a title containing
    // "%2" prints unchanged. Chained calls would replace that text, which is why the numbers are
    // made strings first.
    CliOutput::out(QStringLiteral("Title:       %1\n"
                                  "Code:        %2\n"
                                  "Version:     %3\n"
                                  "Unique code: %4\n"
                                  "Questions:   %5 (%6)\n"
                                  "Images:      %7\n")
                       .arg(orNone(exam.ExamTitle), orNone(exam.ExamCode), orNone(exam.ExamVersion),
                            orNone(exam.UniqueCode), QString::number(result.counts.total()), questionKinds(result.counts),
                            QString::number(exam.ExamImgs.size())));
    return 0;
}

// Initialising this constant registers the command before main runs; check is local to this file
// and is reached through the pointer passed here.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("check"),
    QStringLiteral("decode an .axo exam file and summarise it"),
    QStringLiteral("Usage: quizmere-cli check FILE.axo\n"
                   "Decodes an exam file with the exam key setting, as the import does, and prints\n"
                   "its title, code, version, unique code, the number of questions of each kind and\n"
                   "the number of images. On failure prints the import's error code (readFileFailed,\n"
                   "decryptFailed, invalidJson, parseExamFailed, missingUniqueCode) and the reason,\n"
                   "and exits with status 1.\n\n"
                   "Example:\n"
                   "  quizmere-cli check example-exam.axo\n"),
    check,
});

} // namespace
