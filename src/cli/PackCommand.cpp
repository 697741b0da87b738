// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"
#include "WholeFileWriter.h"

#include "core/app/AppSettings.h"
#include "core/authoring/ExamPacker.h"
#include "core/banks/BankExamBuilder.h"
#include "core/banks/BankLimits.h"
#include "core/banks/BankReader.h"
#include "core/common/JsonReadError.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/EncryptUtils.h"
#include "core/exam/ExamJsonText.h"
#include "core/l10n/S.h"
#include "core/pictures/painted/TextTilePainter.h"
#include "core/store/ExamCode.h"
#include "core/store/FileHelper.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <variant>

namespace {

// Turns a JSON exam or a question bank into an encrypted .axo file. pack reads the options and
// chooses the path: packJson parses a whole exam document and encrypts it, while packBank reads a
// bank, names the exam, and builds and encrypts its questions into an output that is committed
// last. Both check the unique code before they encrypt, since the import refuses an exam without
// one. Errors are returned as texts and end in fail, with status 1, or in usage, with status 2. An
// output of "-" means standard output, and reports must then stay out of it.
int fail(const QString &message)
{
    CliOutput::err(QStringLiteral("quizmere-cli pack: %1\n").arg(message));
    return 1;
}

// A command line that does not say what to do.
int usage(const QString &message)
{
    CliOutput::err(QStringLiteral("quizmere-cli pack: %1; see 'quizmere-cli pack --help'\n").arg(message));
    return 2;
}

// Puts the output beside the input. Only the last suffix is replaced, so "net.v2.json" becomes
// "net.v2.axo".
QString defaultOutput(const QString &input)
{
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".axo"));
}

// The command line after parsing, handed unchanged to packJson or packBank.
struct Options
{
    QString input;
    QString output;
    // Empty for a JSON exam. pack sets it before it calls packBank, which dereferences it without
    // a check.
    std::optional<BankReader::Format> from;
    BankExamBuilder::Fields fields;
    QString imagesOut; // empty: pictures are not written
};

// Reads, checks and encrypts a JSON exam in memory and writes the output as the last step, so a
// document that is refused leaves no output behind.
int packJson(const Options &options)
{
    QFile file(options.input);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(options.input, file.errorString()));
    const QByteArray bytes = file.readAll();

    Exam exam;
    try {
        exam = AxoHandle::examFromDocument(ExamJsonText::parse(bytes, false));
    } catch (const CodecError &error) {
        return fail(QStringLiteral("%1: %2").arg(options.input, QString::fromUtf8(error.what())));
    }
    // What the import refuses is not packed.
    const QString uniqueCode = ExamCode::normalized(exam.UniqueCode.value_or(QString()));
    if (uniqueCode.isEmpty())
        return fail(QStringLiteral("%1 has no \"UniqueCode\"; Quizmere refuses to import an exam without one").arg(options.input));
    // The unique code also has to be acceptable to the library's file handling; an empty text from
    // this check means that there is no problem.
    if (const QString problem = FileHelper::uniqueCodeProblem(uniqueCode); !problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(options.input, problem));

    // The result is either an error text or the finished bytes. The text is tested first, so
    // std::get below cannot throw.
    const auto axo = ExamPacker::encrypt(exam);
    if (const QString *problem = std::get_if<QString>(&axo))
        return fail(*problem);
    const QString problem = WholeFileWriter::write(options.output, std::get<QByteArray>(axo));
    if (!problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(options.output, problem));
    // With "-" nothing more is printed, because the exam's bytes are on standard output and a
    // summary would be mixed into them.
    if (options.output != QLatin1String("-"))
        CliOutput::out(QStringLiteral("%1, %2 -> %3\n")
                           .arg(S::current().count_questions(exam.Questions.size()),
                                S::current().count_images(exam.ExamImgs.size()), options.output));
    return 0;
}

// The report goes where the exam file does not.
void report(const Options &options, const QString &text)
{
    if (options.output == QLatin1String("-"))
        CliOutput::err(text);
    else
        CliOutput::out(text);
}

QString notesText(const QList<BankNote> &notes)
{
    // No notes give an empty text, so callers can append or print the result without a check and
    // no bare heading appears.
    if (notes.isEmpty())
        return QString();
    QString text = QStringLiteral("Skipped or reduced (%1):\n").arg(notes.size());
    for (const BankNote &note : notes)
        text += QStringLiteral("  %1\n").arg(note.toString());
    return text;
}


// Without --title or --code, the bank's top category names the exam, else the file's name.
// Returns the line that says which was taken, or nothing.
QString nameFields(BankExamBuilder::Fields &fields, const BankReadResult &bank, const QString &input)
{
    // With both fields given by the user there is nothing to choose and nothing to report.
    if (fields.title && fields.code)
        return QString();
    const bool fromCategory = !bank.topCategory.isEmpty();
    const QString name = fromCategory ? bank.topCategory : QFileInfo(input).completeBaseName();
    QStringList taken;
    // A field the user gave is kept; just the absent ones take the name. With --code NET-101 and a
    // top category "Networking", the title becomes "Networking" and the line printed names the
    // title alone.
    if (!fields.title) {
        fields.title = name;
        taken.append(QStringLiteral("title"));
    }
    if (!fields.code) {
        fields.code = name;
        taken.append(QStringLiteral("code"));
    }
    return QStringLiteral("The exam's %1: \"%2\", %3 (give --title and --code to choose)\n")
        .arg(taken.join(QStringLiteral(" and ")), name,
             fromCategory ? QStringLiteral("the bank's top category") : QStringLiteral("the file's name"));
}

// Checks the unique code before it opens the bank, so a missing one is reported without reading a
// large file. After that the order matters: read the bank, open the output, build and encrypt,
// write the pictures, and commit the output at the end.
int packBank(const Options &options)
{
    const QString uniqueCode = ExamCode::normalized(options.fields.uniqueCode);
    if (uniqueCode.isEmpty())
        return usage(QStringLiteral("a bank has no unique code; give one with --unique-code CODE (Quizmere refuses an exam without one)"));
    if (const QString problem = FileHelper::uniqueCodeProblem(uniqueCode); !problem.isEmpty())
        return fail(problem);

    QFile file(options.input);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(options.input, file.errorString()));
    // The file's size when it has one (no buffer grown by doubling); one byte past the limit is
    // enough to refuse a bank that is too large.
    const qint64 size = file.size();
    // size() is 0 for a pipe or another input without a known length; the read is then bounded by
    // the limit alone. For a regular file of 5000 bytes just 5000 are asked for.
    QByteArray bytes = file.read(size > 0 ? std::min<qint64>(size, BankLimits::inputBytes + 1) : BankLimits::inputBytes + 1);
    // A read that breaks off can still return some bytes, so the error state is checked too;
    // otherwise a cut bank would be parsed as if it were whole.
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1: %2").arg(options.input, file.errorString()));

    // The bank's bytes are let go once read; its questions are built and written one at a time.
    BankReadResult bank = BankReader::read(*options.from, bytes);
    bytes = QByteArray();
    // What was skipped before the failure is printed first, as it may help to explain the error.
    // The line number is added as "file:line:" only when the reader knows one.
    if (!bank.ok()) {
        CliOutput::err(notesText(bank.notes));
        return fail(bank.errorLine > 0 ? QStringLiteral("%1:%2: %3").arg(options.input).arg(bank.errorLine).arg(bank.error)
                                       : QStringLiteral("%1: %2").arg(options.input, bank.error));
    }

    // A copy, because the options are constant and the title and code may still be filled in. It
    // gets the normalized unique code, the same one that names the picture folder below.
    BankExamBuilder::Fields fields = options.fields;
    fields.uniqueCode = uniqueCode;
    const QString named = nameFields(fields, bank, options.input);
    const TextTilePainter tiles;
    // The exam file is in place only once the pictures are written too.
    WholeFileWriter output(options.output);
    // The output is opened before the questions are built, so a place that cannot be written is
    // reported before that work is done.
    if (const QString problem = output.open(); !problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(options.output, problem));
    // The encrypted exam goes straight to the output's device while it is built; the returned
    // value holds just the counts, notes and pictures, or an error text.
    const auto written = ExamPacker::encryptBank(bank.questions, fields, &tiles, output.device());
    if (const QString *problem = std::get_if<QString>(&written))
        return fail(*problem);
    const BankExamBuilder::Packed &packed = std::get<BankExamBuilder::Packed>(written);

    if (!options.imagesOut.isEmpty()) {
        // Each picture in the image server's layout, DIR/unique-code/name, each whole or not at all.
        const QString problem = ExamPacker::writePictures(options.imagesOut, uniqueCode, packed.pictures);
        if (!problem.isEmpty())
            return fail(problem);
    }
    // Reached only when the exam and, if asked for, its pictures were written; the returns above
    // leave without a commit.
    if (const QString problem = output.commit(); !problem.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(options.output, problem));

    // Only numbers follow the first arg call, up to the last one, which fills in the picture count
    // and the output path together.
    QString text = QStringLiteral("%1: %2 packed (single choice %3, multiple choice %4, true/false %5, "
                                  "drag and drop %6), %7 -> %8\n")
                       .arg(options.input, S::current().count_questions(packed.questions()))
                       .arg(packed.singleChoice)
                       .arg(packed.multipleChoice)
                       .arg(packed.trueFalse)
                       .arg(packed.dragAndDrop)
                       .arg(S::current().count_pictures(packed.pictures.size()), options.output);
    text += named;
    if (!packed.pictures.isEmpty()) {
        // Without a picture folder the user is told that the exam has pictures that still have to
        // reach the image server.
        text += options.imagesOut.isEmpty()
                    ? QStringLiteral("Pictures not written: give --images-out DIR to write them for the image server\n")
                    : QStringLiteral("Pictures -> %1\n").arg(QDir(options.imagesOut).filePath(uniqueCode));
    }
    // The reader's notes come before those of the packing, in the order of the two steps.
    report(options, text + notesText(bank.notes + packed.notes));
    return 0;
}

// Parses the options, settles the output path and hands over to packJson or packBank, depending on
// --from. The checks here need no file contents, so these mistakes are reported before the input
// is opened.
int pack(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("output file"), QStringLiteral("FILE"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("bank format"), QStringLiteral("FORMAT"));
    const QCommandLineOption codeOption(QStringLiteral("code"), QStringLiteral("exam code"), QStringLiteral("CODE"));
    const QCommandLineOption titleOption(QStringLiteral("title"), QStringLiteral("exam title"), QStringLiteral("TITLE"));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("exam version"), QStringLiteral("VERSION"));
    const QCommandLineOption uniqueOption(QStringLiteral("unique-code"), QStringLiteral("unique code"), QStringLiteral("CODE"));
    const QCommandLineOption imagesOption(QStringLiteral("images-out"), QStringLiteral("picture folder"), QStringLiteral("DIR"));
    parser.addOptions({outputOption, fromOption, codeOption, titleOption, versionOption, uniqueOption, imagesOption});
    if (!parser.parse(QStringList{QStringLiteral("pack")} + arguments))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("expected one exam or bank file; see 'quizmere-cli pack --help'"));

    Options options;
    options.input = parser.positionalArguments().first();
    options.output = parser.isSet(outputOption) ? parser.value(outputOption) : defaultOutput(options.input);
    // Compared as absolute paths, so a relative and an absolute spelling of the input are
    // recognized as the same file. This also catches an input that already ends in .axo, whose
    // default output is itself. "-" is no path and is left out.
    if (options.output != QLatin1String("-")
        && QFileInfo(options.output).absoluteFilePath() == QFileInfo(options.input).absoluteFilePath())
        return fail(QStringLiteral("the output would replace the input file %1").arg(options.input));
    if (!parser.isSet(fromOption)) {
        // Options that only a bank uses are refused with a JSON exam, not ignored, so the user
        // does not believe that a given title or code went into the file.
        for (const QCommandLineOption &bankOnly : {codeOption, titleOption, versionOption, uniqueOption, imagesOption}) {
            if (parser.isSet(bankOnly))
                return usage(QStringLiteral("--%1 is for banks; with a JSON exam, write it into the exam").arg(bankOnly.names().first()));
        }
        return packJson(options);
    }
    // An unknown format name gives an empty optional, which is turned away here so that packBank
    // can rely on a value.
    options.from = BankReader::formatNamed(parser.value(fromOption));
    if (!options.from)
        return usage(QStringLiteral("unknown bank format \"%1\"; --from takes moodle-xml or gift").arg(parser.value(fromOption)));
    // An option that was not given yields an empty text, which packBank refuses with a hint to
    // --unique-code.
    options.fields.uniqueCode = parser.value(uniqueOption);
    // Keeps an option that was not given apart from one given as empty text: nameFields fills in
    // an absent title or code, but leaves an empty one the user typed.
    const auto optional = [&parser](const QCommandLineOption &option) {
        return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
    };
    options.fields.code = optional(codeOption);
    options.fields.title = optional(titleOption);
    options.fields.version = optional(versionOption);
    options.imagesOut = parser.value(imagesOption);
    return packBank(options);
}

// Enters the command in the registry during static initialization, with pack as the function to
// run.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("pack"),
    QStringLiteral("encrypt a JSON exam, a Moodle XML or a GIFT bank into an .axo exam file"),
    QStringLiteral("Usage: quizmere-cli pack EXAM.json [-o FILE.axo]\n"
                   "       quizmere-cli pack --from moodle-xml|gift BANK --unique-code CODE [-o FILE.axo]\n"
                   "                         [--code CODE] [--title TITLE] [--version VERSION] [--images-out DIR]\n"
                   "Reads a JSON exam document, checks the type of every field and writes the exam\n"
                   "file, encrypted with the exam key setting. Fields are written in the exam\n"
                   "format's order; unknown keys are dropped.\n"
                   "With --from, reads a question bank instead: single-choice, multiple-choice and\n"
                   "true/false questions are packed, matching questions as drag and drop (their\n"
                   "pictures drawn from the texts); every other kind is skipped, and every skipped\n"
                   "or reduced question is listed with its line (GIFT) or its name (Moodle XML).\n"
                   "Without --title or --code, both are the bank's top category (Moodle XML) or\n"
                   "the file's name. A bank over 100 MiB, a question with more than 1000 answers\n"
                   "or 1 MiB of text, and a Moodle XML bank that declares entities are refused.\n\n"
                   "  -o, --output FILE     the exam file to write (default: the input's name with .axo\n"
                   "                        beside it; - for standard output)\n"
                   "  --from FORMAT         moodle-xml or gift: the input is a question bank\n"
                   "  --unique-code CODE    the exam's identity (required with --from)\n"
                   "  --code, --title, --version TEXT\n"
                   "                        the exam's code, title and version (with --from)\n"
                   "  --images-out DIR      write the bank's pictures (matching boards and tiles too)\n"
                   "                        to DIR/CODE/, the layout of the\n"
                   "                        image server's folder (with --from)\n\n"
                   "Example:\n"
                   "  quizmere-cli pack examples/example-exam.json -o example-exam.axo\n"
                   "  quizmere-cli pack --from moodle-xml networking.xml --unique-code net-basics-1 \\\n"
                   "      --code NET-101 --title \"Networking basics\" --images-out ~/.local/share/quizmere-server/images\n"),
    pack,
    true,
});

} // namespace
