// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoFileDecoder.h"
#include "CliCommand.h"
#include "CliOutput.h"
#include "WholeFileWriter.h"

#include "core/banks/ExamBankQuestions.h"
#include "core/banks/GiftWriter.h"
#include "core/banks/MoodleXmlWriter.h"
#include "core/exam/ExamJsonText.h"
#include "core/store/FileHelper.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns the exit status, so a caller can report and leave in one statement. Bad arguments and
// failed work both end with 1 in this command.
int fail(const QString &message)
{
    CliOutput::err(QStringLiteral("quizmere-cli unpack: %1\n").arg(message));
    return 1;
}

// The picture files of an exam: DIR/unique-code/name, the image server's layout.
class PictureFolder
{
public:
    explicit PictureFolder(QString directory) : m_directory(std::move(directory)) {}

    // Looks up one picture by the name used in the exam. No value means there is no usable path,
    // the file does not open or reading fails; an empty file still gives a value, with no bytes.
    std::optional<QByteArray> operator()(const QString &name) const
    {
        // The name comes from the exam file, so it is turned into a path by the helper, which can
        // refuse it, and not simply appended to the folder.
        const std::optional<QString> path = FileHelper::imageFilePath(m_directory, name);
        if (!path)
            return std::nullopt;
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray bytes = file.readAll();
        // readAll() returns what it got before an error, so without this test a half-read picture
        // would pass for a whole one.
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        return bytes;
    }

private:
    // The folder of one exam, with the unique code already in it; the caller adds that part.
    QString m_directory;
};

// Checks the format, decodes the exam, collects its questions, builds the bank in memory and
// writes it last. A failure in an earlier step therefore leaves an existing output file as it was.
int unpackToBank(const QString &input, const QString &output, const QString &format, const QString &imagesDir)
{
    // Tested before decoding, so a mistyped format is reported without reading the input. The
    // branch below relies on it: what is not gift there is moodle-xml, so a new format needs a
    // change in both places.
    if (format != u"moodle-xml" && format != u"gift")
        return fail(QStringLiteral("unknown bank format \"%1\"; --to takes moodle-xml or gift").arg(format));
    // This step is asked for because the code below reads result.exam; unpack() asks for the
    // document step and reads result.json.
    const AxoFileDecoder::Result result = AxoFileDecoder::decode(input, AxoFileDecoder::Step::Exam);
    if (!result.ok())
        return fail(QStringLiteral("%1: %2: %3").arg(input, result.errorCode, result.reason));
    // A reference into result, which must therefore live until the last use of exam at the end of
    // the function.
    const Exam &exam = *result.exam;
    const ExamBankQuestions::Result questions = ExamBankQuestions::collect(exam);
    // With nothing to export, the notes that tell why are printed before the error, and no output
    // is written.
    if (questions.questions.isEmpty()) {
        for (const BankNote &note : questions.notes)
            CliOutput::err(QStringLiteral("  %1\n").arg(note.toString()));
        return fail(QStringLiteral("%1: no question of the exam can be exported").arg(input));
    }

    QByteArray bytes;
    // Starts with the notes from collecting; the chosen writer adds its own, so the summary counts
    // both together.
    QList<BankNote> notes = questions.notes;
    if (format == u"gift") {
        GiftWriter::Result gift = GiftWriter::write(questions.questions);
        bytes = gift.text;
        notes += gift.notes;
    } else {
        // The code becomes a folder name below --images: with examples/images and the code "abc",
        // pictures come from examples/images/abc. A code that isSafeUniqueCode() rejects leaves
        // the directory without a value, and then no picture is found.
        const QString uniqueCode = exam.UniqueCode.value_or(QString()).trimmed();
        // Without --images: the pictures of the exam as imported into the library.
        const std::optional<QString> directory = imagesDir.isEmpty() ? FileHelper::examImageDirectory(uniqueCode)
                                                 : FileHelper::isSafeUniqueCode(uniqueCode)
                                                     ? std::optional<QString>(QDir(imagesDir).filePath(uniqueCode))
                                                     : std::nullopt;
        // The writer asks for pictures by name through this function. Without a directory it
        // answers with no value, so the export goes on without the pictures.
        MoodleXmlWriter::Result xml = MoodleXmlWriter::write(
            questions.questions, [&directory](const QString &name) -> std::optional<QByteArray> {
                return directory ? PictureFolder(*directory)(name) : std::nullopt;
            });
        bytes = xml.xml;
        notes += xml.notes;
    }
    const QString problem = WholeFileWriter::write(output, bytes);
    if (!problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(output, problem));
    // Compares the exported questions with all questions of the exam, for example "48 of 50
    // questions exported to gift".
    QString text = QStringLiteral("%1 of %2 questions exported to %3\n")
                       .arg(questions.questions.size())
                       .arg(exam.Questions.size())
                       .arg(format);
    if (!notes.isEmpty()) {
        text += QStringLiteral("Not exported or reduced (%1):\n").arg(notes.size());
        for (const BankNote &note : std::as_const(notes))
            text += QStringLiteral("  %1\n").arg(note.toString());
    }
    // The summary goes to standard error because the bank itself may be on standard output, where
    // extra lines would spoil it.
    CliOutput::err(text);
    return 0;
}

// Handles the JSON output itself and hands over to unpackToBank() when --to is given. Option
// conflicts are reported before the input is decoded.
int unpack(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("output file"), QStringLiteral("FILE"));
    const QCommandLineOption prettyOption(QStringLiteral("pretty"), QStringLiteral("indent the JSON"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("bank format"), QStringLiteral("FORMAT"));
    const QCommandLineOption imagesOption(QStringLiteral("images"), QStringLiteral("picture folder"), QStringLiteral("DIR"));
    parser.addOptions({outputOption, prettyOption, toOption, imagesOption});
    if (!parser.parse(QStringList{QStringLiteral("unpack")} + arguments))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("expected one .axo file; see 'quizmere-cli unpack --help'"));
    const QString input = parser.positionalArguments().first();
    const QString output = parser.isSet(outputOption) ? parser.value(outputOption) : QStringLiteral("-");
    // Both names are made absolute first, so "exam.axo" and its full path count as the same file.
    // "-" is exempt because it stands for standard output and not for a file.
    if (output != QLatin1String("-") && QFileInfo(output).absoluteFilePath() == QFileInfo(input).absoluteFilePath())
        return fail(QStringLiteral("the output would replace the input file %1").arg(input));
    if (parser.isSet(toOption)) {
        if (parser.isSet(prettyOption))
            return fail(QStringLiteral("--pretty is for JSON; it does not go with --to"));
        // Without --images the last value is empty, which unpackToBank() takes as the choice of
        // the library's pictures.
        return unpackToBank(input, output, parser.value(toOption), parser.value(imagesOption));
    }
    // Reached without --to, where the option would have no effect, so it is refused instead of
    // ignored.
    if (parser.isSet(imagesOption))
        return fail(QStringLiteral("--images goes with --to moodle-xml"));

    const AxoFileDecoder::Result result = AxoFileDecoder::decode(input, AxoFileDecoder::Step::Document);
    if (!result.ok())
        return fail(QStringLiteral("%1: %2: %3").arg(input, result.errorCode, result.reason));

    // The decrypted text goes out as it is; only --pretty needs the JSON tree.
    const QByteArray text = parser.isSet(prettyOption)
                                ? QByteArray::fromStdString(ExamJsonText::pretty(ExamJsonText::parse(result.json)))
                                : result.json;
    // A file written without --pretty gets exactly the decoded bytes. Standard output and indented
    // text get one line break at the end.
    const bool lineEnd = output == QLatin1String("-") || parser.isSet(prettyOption);
    // The pieces are views that own no bytes, so text must outlive this call. Without a line end
    // the second piece is empty, which the writer accepts as zero bytes written.
    const QString problem = WholeFileWriter::write(output, {text, lineEnd ? QByteArrayView("\n") : QByteArrayView()});
    if (!problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(output, problem));
    return 0;
}

// Registers the command before main() starts. main() prints the long text for --help without
// calling unpack(), so a new option has to be described here as well as added to the parser.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("unpack"),
    QStringLiteral("decrypt an .axo exam file to its JSON document, or to a Moodle XML or GIFT bank"),
    QStringLiteral("Usage: quizmere-cli unpack FILE.axo [-o FILE.json] [--pretty]\n"
                   "       quizmere-cli unpack FILE.axo --to moodle-xml|gift [-o FILE] [--images DIR]\n"
                   "Decrypts an exam file with the exam key setting and writes its JSON document\n"
                   "as it is stored. Nothing is written unless the whole file decodes to a JSON object.\n"
                   "With --to, writes the exam's single-choice and multiple-choice questions as a\n"
                   "question bank instead, and lists the questions it cannot export (drag and drop,\n"
                   "hot area, text only) on standard error.\n\n"
                   "  -o, --output FILE  the file to write (default: standard output)\n"
                   "  --pretty           indent the JSON by two spaces\n"
                   "  --to FORMAT        moodle-xml or gift\n"
                   "  --images DIR       Moodle XML: embed the pictures found in DIR/UNIQUE-CODE/, the\n"
                   "                     image server's layout (default: the exam's pictures in the\n"
                   "                     library, if it is imported). GIFT carries no pictures.\n\n"
                   "Example:\n"
                   "  quizmere-cli unpack example-exam.axo -o example-exam.json --pretty\n"
                   "  quizmere-cli unpack example-exam.axo --to moodle-xml -o example-exam.xml \\\n"
                   "      --images examples/images\n"),
    unpack,
});

} // namespace
