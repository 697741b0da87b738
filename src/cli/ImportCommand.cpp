// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"

#include "core/importer/AxoImportService.h"
#include "core/importer/LocalPictureSource.h"
#include "core/common/SyncWait.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <exception>

namespace {

// The pipeline's debug lines, kept to explain a failure instead of being printed as they come.
QStringList *s_debugLines = nullptr;
// The handler that was in place before DebugLines installed its own. It receives the messages that
// are not kept and is put back at the end.
QtMessageHandler s_previousHandler = nullptr;

// Debug messages go to the list while one is set; warnings and errors are passed on at once, so
// they still show during the import. Qt calls this as a plain function, which is why the list is
// reached through a file-level pointer and not through an object.
void keepDebugLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && s_debugLines) {
        s_debugLines->append(message);
        return;
    }
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

// Collects debug messages for as long as the object lives. The state behind it is shared by the
// whole file, so two of these must not be alive at once: the second would take over the list and
// save keepDebugLine itself as the previous handler, which would then call itself.
class DebugLines
{
public:
    DebugLines()
    {
        // The list is set before the handler is installed, so the first message the handler gets
        // already has a place to go. The destructor goes the other way round.
        s_debugLines = &m_lines;
        s_previousHandler = qInstallMessageHandler(&keepDebugLine);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(s_previousHandler);
        s_debugLines = nullptr;
    }
    // The reference is good for as long as this object lives.
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// Replaces each line break by a space, so a message with several lines stays one line of output;
// "a\r\nb" becomes "a", two spaces and "b".
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// The error text of the pipeline's last failure line, if there is one.
QString failureDetail(const QStringList &lines, const QString &sourcePath)
{
    // Searches from the end, because the last failure line is the one that belongs to the final
    // outcome.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString &line = lines.at(i);
        if (!line.startsWith(QLatin1String("import axo failed: ")))
            continue;
        // The arrow is looked for right after the source path first, since a path may itself
        // contain " -> ". For the path /x/a.axo, the line "import axo failed: /x/a.axo -> bad
        // data" gives "bad data".
        const QString afterPath = sourcePath + QStringLiteral(" -> ");
        qsizetype at = line.indexOf(afterPath);
        if (at >= 0)
            return oneLine(line.mid(at + afterPath.size()));
        // The line may name the path in another form; then the text after the first arrow is
        // taken, 4 being the length of " -> ". Without an arrow, everything after the prefix is
        // the detail.
        at = line.indexOf(QLatin1String(" -> "));
        if (at >= 0)
            return oneLine(line.mid(at + 4));
        return oneLine(line.mid(int(qstrlen("import axo failed: "))));
    }
    return QString();
}

// Turns an error code into a sentence for the user. The cases that return at once are complete in
// themselves; those that break get the pipeline's own detail added in brackets when there is one,
// as in "the content is not a valid exam document (bad data)".
QString failureReason(AxoImportErrorCode code, const QString &sourcePath, const QString &detail)
{
    QString reason;
    // There is no default case, so compilers can warn when a new error code has no text here.
    switch (code) {
    case AxoImportErrorCode::sourceFileMissing:
        return QStringLiteral("there is no file at %1").arg(sourcePath);
    case AxoImportErrorCode::prepareDirectoryFailed:
        reason = QStringLiteral("the library cannot be prepared for the import");
        break;
    case AxoImportErrorCode::copyFileFailed:
        reason = QStringLiteral("the exam's files cannot be stored in the library");
        break;
    case AxoImportErrorCode::readFileFailed:
        reason = QStringLiteral("the file cannot be read as UTF-8 text");
        break;
    case AxoImportErrorCode::decryptFailed:
        reason = QStringLiteral("the file cannot be decrypted with the exam key setting");
        break;
    case AxoImportErrorCode::invalidJson:
        reason = QStringLiteral("the decrypted content is not a JSON object");
        break;
    case AxoImportErrorCode::parseExamFailed:
        reason = QStringLiteral("the content is not a valid exam document");
        break;
    case AxoImportErrorCode::missingUniqueCode:
        return QStringLiteral("the exam has no \"UniqueCode\"");
    case AxoImportErrorCode::databaseInsertFailed:
        reason = QStringLiteral("the exam cannot be saved in the database");
        break;
    case AxoImportErrorCode::duplicateExam:
        return QStringLiteral("this exam is already imported; to replace it (its recorded runs are kept), run: "
                              "quizmere-cli import \"%1\" --overwrite")
            .arg(sourcePath);
    }
    return detail.isEmpty() ? reason : reason + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString stageText(AxoImportStage stage)
{
    switch (stage) {
    case AxoImportStage::preparing:
        return QStringLiteral("Preparing");
    case AxoImportStage::parsingExam:
        return QStringLiteral("Reading the exam");
    case AxoImportStage::copyingFile:
        return QStringLiteral("Storing the exam file");
    case AxoImportStage::downloadingImages:
        return QStringLiteral("Downloading images");
    case AxoImportStage::finishing:
        return QStringLiteral("Finishing");
    }
    return QString();
}

// The stage, and during the downloads a bar with the count, redrawn on one terminal line.
class ProgressLine
{
public:
    explicit ProgressLine(bool shown)
        : m_shown(shown)
    {
    }

    // Called for each progress report of the import. It does nothing when the line is not shown,
    // so output sent to a file or a pipe holds no control sequences.
    void show(const AxoImportProgress &progress)
    {
        if (!m_shown)
            return;
        QString text = stageText(progress.stage());
        // The check for a total above 0 also keeps the division below from dividing by zero.
        if (progress.stage() == AxoImportStage::downloadingImages && progress.total() > 0) {
            constexpr int width = 30;
            // The product is formed in 64 bits so that large counts cannot overflow. The division
            // rounds down: 7 of 20 gives 210 / 20 = 10 marks and 20 dots, and the bar is full only
            // when all images are done.
            const int filled = int(qint64(progress.completed()) * width / progress.total());
            text += QStringLiteral(" [%1%2] %3/%4")
                        .arg(QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('.')))
                        .arg(progress.completed())
                        .arg(progress.total());
        } else {
            text += QStringLiteral("...");
        }
        // Returns to the start of the line and erases it before writing, so a shorter text leaves
        // nothing of a longer one behind. No line break follows, which is why end() must run
        // before other output.
        CliOutput::out(QStringLiteral("\r\033[K") + text);
        m_open = true;
    }

    // Clears the line, so the result or the error takes its place.
    void end()
    {
        if (m_open)
            CliOutput::out(QStringLiteral("\r\033[K"));
        m_open = false;
    }

private:
    bool m_shown;
    // True while a progress text stands on the terminal; it makes end() harmless when nothing was
    // shown or when it is called again.
    bool m_open = false;
};

// Picks the image messages out of the kept debug lines. The two prefixes must match the pipeline's
// wording exactly; a changed message there would silently drop out of this list.
void printMissingImages(const QStringList &lines)
{
    const QString prefix = QStringLiteral("import image download failed: ");
    const QString kept = QStringLiteral("import image kept from the earlier import: ");
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            CliOutput::err(QStringLiteral("missing image: %1\n").arg(oneLine(line.mid(prefix.size()))));
        else if (line.startsWith(kept))
            CliOutput::err(QStringLiteral("kept the earlier picture: %1\n").arg(oneLine(line.mid(kept.size()))));
    }
}

// Runs one import from arguments to report: options are checked first, then the service does the
// work while debug lines are collected, and the outcome is printed from its result. Usage mistakes
// give 2, a failed import 1, and an import with missing images still 0.
int importExam(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption overwriteOption(QStringLiteral("overwrite"));
    const QCommandLineOption imagesFromOption(QStringLiteral("images-from"), QStringLiteral("picture folder"), QStringLiteral("DIR"));
    parser.addOptions({overwriteOption, imagesFromOption});
    if (!parser.parse(QStringList{QStringLiteral("import")} + arguments) || parser.positionalArguments().size() != 1) {
        CliOutput::err(QStringLiteral("quizmere-cli import: expected one .axo file, --overwrite and --images-from DIR; "
                                      "see 'quizmere-cli import --help'\n"));
        return 2;
    }
    const QString sourcePath = parser.positionalArguments().first();
    const bool overwrite = parser.isSet(overwriteOption);
    AxoImportCollaborators collaborators;
    if (parser.isSet(imagesFromOption)) {
        const QString folder = parser.value(imagesFromOption);
        // Checked before the import starts, so a mistyped folder is a usage mistake and does not
        // turn into an exam with all its pictures missing.
        if (!QFileInfo(folder).isDir()) {
            CliOutput::err(QStringLiteral("quizmere-cli import: --images-from: %1 is not a folder; see 'quizmere-cli import --help'\n")
                               .arg(folder));
            return 2;
        }
        collaborators.imageClient = std::make_shared<LocalPictureSource>(folder);
    }

    // Declared before the service, so it is destroyed after it and still collects what the service
    // logs while it is being torn down. It must also outlive the calls below that read its lines.
    DebugLines debugLines;
    // Shared with the progress callback, which holds its own reference and so stays valid for as
    // long as the service keeps it.
    auto progressLine = std::make_shared<ProgressLine>(CliOutput::isTerminal());
    AxoImportService service(collaborators);
    std::optional<AxoImportResult> result;
    try {
        result = SyncWait::wait(service.importAxoFileDetailed(
            sourcePath, [progressLine](const AxoImportProgress &progress) { progressLine->show(progress); }, overwrite));
    } catch (const std::exception &error) {
        // The bar is cleared before anything is printed; otherwise the message would be appended
        // to the progress text.
        progressLine->end();
        CliOutput::err(QStringLiteral("quizmere-cli import: cannot read the exam library: %1\n")
                           .arg(oneLine(QString::fromUtf8(error.what()))));
        return 1;
    }
    progressLine->end();

    // Failures of the import itself come back in the result and not as exceptions. A failed result
    // without a code is reported as databaseInsertFailed.
    if (result->failed()) {
        const AxoImportErrorCode code = result->errorCode.value_or(AxoImportErrorCode::databaseInsertFailed);
        CliOutput::err(QStringLiteral("%1: %2\n")
                           .arg(axoImportErrorCodeName(code),
                                failureReason(code, sourcePath, failureDetail(debugLines.lines(), sourcePath))));
        return 1;
    }

    // The exam is read only after failed() has been ruled out, as the optional is dereferenced
    // without a check.
    const ExamList &exam = *result->exam;
    const int missing = result->failedImageCount;
    CliOutput::out(QStringLiteral("Imported \"%1\"\n"
                                  "  Exam code:   %2\n"
                                  "  Unique code: %3\n"
                                  "  Questions:   %4\n"
                                  "  Images:      %5 downloaded, %6 missing\n")
                       .arg(exam.exam_title.value_or(QString()), exam.exam_code.value_or(QString()),
                            exam.exam_uniquecode.value_or(QString()), QString::number(exam.exam_length.value_or(0)),
                            QString::number(result->totalImageCount - missing), QString::number(missing)));
    if (missing > 0) {
        printMissingImages(debugLines.lines());
        CliOutput::err(QStringLiteral("The exam is imported without these images; 'quizmere-cli import \"%1\" "
                                      "--overwrite' fetches them again.\n")
                           .arg(sourcePath));
    }
    return 0;
}

const bool registered = CliCommandRegistry::add({
    QStringLiteral("import"),
    QStringLiteral("import an .axo exam file into the library and fetch its images"),
    QStringLiteral("Usage: quizmere-cli import FILE.axo [--overwrite] [--images-from DIR]\n"
                   "Imports an exam file as the program does: decodes it with the exam key setting,\n"
                   "stores a copy in the library of this user, records the exam in the database and\n"
                   "downloads its images, one after another, from the image server setting. On a\n"
                   "terminal the stage and a progress bar of the downloads are shown.\n\n"
                   "Prints the exam's title, code, unique code and the number of images downloaded\n"
                   "and missing; missing images do not fail the import. On failure prints the error\n"
                   "code (sourceFileMissing, readFileFailed, decryptFailed, invalidJson,\n"
                   "parseExamFailed, missingUniqueCode, duplicateExam, prepareDirectoryFailed,\n"
                   "copyFileFailed, databaseInsertFailed) with the reason, and exits with status 1.\n\n"
                   "  --overwrite         replace an exam with the same unique code (its runs are kept)\n"
                   "  --images-from DIR   copy the pictures from DIR (each by its name) instead of\n"
                   "                      downloading them, as the exam designer's Try in Quizmere does\n\n"
                   "Example:\n"
                   "  quizmere-cli import example-exam.axo\n"),
    importExam,
});

} // namespace
