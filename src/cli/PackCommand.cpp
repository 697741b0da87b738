#include "CliCommand.h"
#include "CliOutput.h"
#include "WholeFileWriter.h"

#include "core/app/AppSettings.h"
#include "core/common/JsonReadError.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonText.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

int fail(const QString &message)
{
    CliOutput::err(QStringLiteral("quizmere-cli pack: %1\n").arg(message));
    return 1;
}

QString defaultOutput(const QString &input)
{
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".axo"));
}

int pack(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("output file"), QStringLiteral("FILE"));
    parser.addOption(outputOption);
    if (!parser.parse(QStringList{QStringLiteral("pack")} + arguments))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("expected one JSON exam file; see 'quizmere-cli pack --help'"));
    const QString input = parser.positionalArguments().first();
    const QString output = parser.isSet(outputOption) ? parser.value(outputOption) : defaultOutput(input);
    if (output != QLatin1String("-") && QFileInfo(output).absoluteFilePath() == QFileInfo(input).absoluteFilePath())
        return fail(QStringLiteral("the output would replace the input file %1").arg(input));

    QFile file(input);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(input, file.errorString()));
    const QByteArray bytes = file.readAll();

    Exam exam;
    try {
        exam = AxoHandle::examFromDocument(ExamJsonText::parse(bytes, false));
    } catch (const CodecError &error) {
        return fail(QStringLiteral("%1: %2").arg(input, QString::fromUtf8(error.what())));
    }
    if (exam.UniqueCode.value_or(QString()).trimmed().isEmpty())
        CliOutput::err(QStringLiteral("quizmere-cli pack: warning: %1 has no \"UniqueCode\"; Quizmere will refuse to import it\n")
                           .arg(input));

    QString axo;
    try {
        EncryptUtils::initAes(AppSettings::current().examKey);
        axo = AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam);
    } catch (const CodecError &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    const QString problem = WholeFileWriter::write(output, axo.toUtf8());
    if (!problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(output, problem));
    if (output != QLatin1String("-"))
        CliOutput::out(QStringLiteral("%1 questions, %2 images -> %3\n")
                           .arg(exam.Questions.size())
                           .arg(exam.ExamImgs.size())
                           .arg(output));
    return 0;
}

const bool registered = CliCommandRegistry::add({
    QStringLiteral("pack"),
    QStringLiteral("encrypt a JSON exam into an .axo exam file"),
    QStringLiteral("Usage: quizmere-cli pack EXAM.json [-o FILE.axo]\n"
                   "Reads a JSON exam document, checks the type of every field and writes the exam\n"
                   "file, encrypted with the exam key setting. Fields are written in the exam\n"
                   "format's order; unknown keys are dropped.\n\n"
                   "  -o, --output FILE  the exam file to write (default: EXAM.axo beside the input;\n"
                   "                     - for standard output)\n\n"
                   "Example:\n"
                   "  quizmere-cli pack examples/example-exam.json -o example-exam.axo\n"),
    pack,
});

} // namespace
