#include "AxoFileDecoder.h"
#include "CliCommand.h"
#include "CliOutput.h"
#include "WholeFileWriter.h"

#include "core/exam/ExamJsonText.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

int fail(const QString &message)
{
    CliOutput::err(QStringLiteral("quizmere-cli unpack: %1\n").arg(message));
    return 1;
}

int unpack(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("output file"), QStringLiteral("FILE"));
    const QCommandLineOption prettyOption(QStringLiteral("pretty"), QStringLiteral("indent the JSON"));
    parser.addOption(outputOption);
    parser.addOption(prettyOption);
    if (!parser.parse(QStringList{QStringLiteral("unpack")} + arguments))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("expected one .axo file; see 'quizmere-cli unpack --help'"));
    const QString input = parser.positionalArguments().first();
    const QString output = parser.isSet(outputOption) ? parser.value(outputOption) : QStringLiteral("-");
    if (output != QLatin1String("-") && QFileInfo(output).absoluteFilePath() == QFileInfo(input).absoluteFilePath())
        return fail(QStringLiteral("the output would replace the input file %1").arg(input));

    const AxoFileDecoder::Result result = AxoFileDecoder::decode(input, AxoFileDecoder::Step::Document);
    if (!result.ok())
        return fail(QStringLiteral("%1: %2: %3").arg(input, result.errorCode, result.reason));

    // The decrypted text goes out as it is; only --pretty needs the JSON tree.
    const QByteArray text = parser.isSet(prettyOption)
                                ? QByteArray::fromStdString(ExamJsonText::pretty(ExamJsonText::parse(result.json)))
                                : result.json;
    const bool lineEnd = output == QLatin1String("-") || parser.isSet(prettyOption);
    const QString problem = WholeFileWriter::write(output, {text, lineEnd ? QByteArrayView("\n") : QByteArrayView()});
    if (!problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(output, problem));
    return 0;
}

const bool registered = CliCommandRegistry::add({
    QStringLiteral("unpack"),
    QStringLiteral("decrypt an .axo exam file to its JSON document"),
    QStringLiteral("Usage: quizmere-cli unpack FILE.axo [-o FILE.json] [--pretty]\n"
                   "Decrypts an exam file with the exam key setting and writes its JSON document\n"
                   "as it is stored. Nothing is written unless the whole file decodes to a JSON object.\n\n"
                   "  -o, --output FILE  the JSON file to write (default: standard output)\n"
                   "  --pretty           indent the JSON by two spaces\n\n"
                   "Example:\n"
                   "  quizmere-cli unpack example-exam.axo -o example-exam.json --pretty\n"),
    unpack,
});

} // namespace
