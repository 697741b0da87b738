// SPDX-License-Identifier: GPL-3.0-or-later
// An exam of QUESTIONS questions, PICTURES of them hot-area questions each with a picture of
// its own (800 x 600 JPEG), written to a PDF file, beside the same pages rendered to images
// alone (300 dpi, one page image reused, nothing encoded or written). Each figure comes from a
// process of its own, so its peak memory is that document's alone; the exam is also written at
// a quarter of its size, to show whether memory grows with the page count.
//
//   bench_print [QUESTIONS [PICTURES [ROUNDS]]]     (default 1000 100 3)
//   bench_print --one pdf|images QUESTIONS PICTURES ROUNDS DIR   (one process's figures)
#include "BenchTiming.h"

#include "core/print/DocumentWriter.h"
#include "core/print/PdfOutput.h"
#include "core/print/PrintPageSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Only the images mode uses this value; PdfOutput is not handed it, so changing it here alone
// would leave the two modes painting at different resolutions.
constexpr int dpi = 300;

Coordinate area(qint64 x, qint64 y)
{
    Coordinate coordinate;
    coordinate.PlaceX = x;
    coordinate.PlaceY = y;
    coordinate.SizeWidth = 160;
    coordinate.SizeHeight = 80;
    return coordinate;
}

// Blocks of colour with noise, so the JPEG does not shrink to nothing.
void writePicture(const QString &path, int seed)
{
    QImage image(800, 600, QImage::Format_RGB32);
    // The generator is seeded from the picture's number, so a given picture has the same noise
    // whichever process writes it.
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squares of 100 pixels take one of six colours, shifted by the seed: x = 250, y = 130
            // and seed 4 give (2 + 1 + 4) % 6 = 1.
            const int block = (x / 100 + y / 100 + seed) % 6;
            // No channel needs clamping: red peaks at 40 * 5 + 29 = 229, green runs from 200 - 125
            // = 75 up to 229, and blue from 120 to 159.
            line[x] = qRgb(40 * block + int(random.bounded(30)), 200 - 25 * block + int(random.bounded(30)), 120 + int(random.bounded(40)));
        }
    }
    if (!image.save(path, "JPG", 85))
        qFatal("cannot write %s", qPrintable(path));
}

// Spreads the hot-area questions evenly among single-choice ones. It only names the picture files;
// runOne writes them under the same names, so both patterns must change together.
Exam benchExam(int questions, int pictures)
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Benchmark exam");
    exam.ExamCode = QStringLiteral("BENCH-1");
    // With 1000 questions and 100 pictures every tenth question is pictured. With 10 and 4 the
    // step is 10 / 4 = 2, giving indexes 0, 2, 4 and 6, and the count test in the loop stops index
    // 8. More pictures than questions makes the step 1. With no pictures that same test rejects
    // index 0.
    const int every = pictures > 0 ? std::max(1, questions / pictures) : questions + 1;
    int pictured = 0;
    for (int i = 0; i < questions; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i + 1;
        question->Explanation = QStringLiteral("Explanation of question %1: the right answer follows from the rule that "
                                               "the question names, and the others do not.").arg(i + 1);
        if (i % every == 0 && pictured < pictures) {
            // The file name takes the number before the increment and the question text the one
            // after, so picture0.jpg is announced as picture 1.
            const QString name = QStringLiteral("picture%1.jpg").arg(pictured++);
            question->QuestionType = Questions::hotArea;
            question->AskHtml = QStringLiteral("Select the two right areas of picture %1.<br/><img src=\"[HTTPPATH]%2\" />")
                                    .arg(pictured)
                                    .arg(name);
            ImagesItems image;
            image.Category = ImagesItems::answerImageCategory;
            image.PictureName = name;
            image.Width = 800;
            image.Height = 600;
            // The furthest area ends at 300 + 160 = 460 across and 300 + 80 = 380 down, inside the
            // 800 x 600 picture. The placed areas below are two of these four.
            image.SelectedCoordinates = {area(50, 50), area(300, 50), area(50, 300), area(300, 300)};
            image.PlacedCoordinates = {area(50, 50), area(300, 300)};
            question->ImagesItems.append(image);
        } else {
            question->QuestionType = Questions::singleChoice;
            question->AskHtml = QStringLiteral("Question %1: which of these four statements about the service is right, "
                                               "given the situation described here?").arg(i + 1);
            for (const QString &label : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
                ChoicesItems choice;
                choice.ChoiceLabel = label;
                choice.ChoiceText = QStringLiteral("Statement %1 about the service").arg(label);
                choice.IsCorrect = label == QLatin1String("B");
                question->ChoicesItems.append(choice);
            }
        }
        exam.Questions.append(question);
    }
    return exam;
}

// Reads the kernel's high-water mark of resident memory, which does not fall when memory is freed.
// A reading therefore covers all that the process has done so far. Gives 0 where the file cannot
// be opened or has no such line.
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Drops the six characters of the label and the padding, then takes the number before the
        // unit: 204800 kB becomes 200 MiB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// One mode, in this process: prints "ms pages peak".
int runOne(const QString &mode, int questions, int pictures, int rounds, const QString &directory)
{
    // The directory is shared by the processes that main starts one after another, so the first
    // writes the pictures and later ones find them there.
    for (int i = 0; i < pictures; ++i) {
        const QString path = QDir(directory).filePath(QStringLiteral("picture%1.jpg").arg(i));
        if (!QFile::exists(path))
            writePicture(path, i);
    }
    // Built once, outside the timed rounds, so the time covers painting and output but not making
    // the exam.
    const PrintDocument document = PrintDocument::examSheet(benchExam(questions, pictures), directory, true);
    // Must be read before the first round: it is the base from which main works out how much
    // painting adds to the peak.
    const double startMiB = peakMiB();
    int pages = 0;
    const double ms = BenchTiming::bestMilliseconds(rounds, [&] {
        if (mode == QLatin1String("pdf")) {
            const QString path = QDir(directory).filePath(QStringLiteral("bench.pdf"));
            PdfOutput output(document);
            if (!output.begin(path))
                qFatal("cannot write the PDF");
            // The condition does the work, one page a call, until no page is left. The file is
            // committed only after that, inside the timed round, so writing it counts.
            while (output.paintNextPage()) {
            }
            pages = output.pageCount();
            if (!output.commit())
                qFatal("PDF not written");
            return;
        }
        // The PDF's page (A4 without its margins) at the PDF's resolution.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(PrintPageSetup::marginMillimetres, PrintPageSetup::marginMillimetres,
                                           PrintPageSetup::marginMillimetres, PrintPageSetup::marginMillimetres),
                                 QPageLayout::Millimeter);
        // A whole A4 page at 300 dpi is about 2480 x 3508 pixels; the margins come off that.
        QImage page(layout.paintRectPixels(dpi).size(), QImage::Format_RGB32);
        // 300 / 0.0254 rounds to 11811 dots per metre. QPainter takes its resolution from the
        // image, so without these two lines text sized in points would come out at another scale
        // than the page's pixels.
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new QImage holds undefined pixels until it is filled.
        page.fill(Qt::white);
        DocumentWriter writer(document);
        // The callback clears the single page image in place of supplying a new one, so image
        // memory stays at one page however long the exam is. It goes through the writer's own
        // painter, which is already active on that image.
        if (!writer.begin(page, [&] {
                writer.painter().fillRect(page.rect(), Qt::white);
                return true;
            }))
            qFatal("cannot paint the images");
        while (writer.paintNextPage()) {
        }
        writer.end();
        pages = writer.pageCount();
    });
    // measure() reads these four numbers by position: time, pages, final peak, peak before
    // painting. Anything else printed to standard output would shift them.
    std::printf("%.1f %d %.1f %.1f\n", ms, pages, peakMiB(), startMiB);
    return 0;
}

// The order of the fields matters, because measure() fills them by position.
struct Figures
{
    double ms = 0;
    int pages = 0;
    double peakMiB = 0;
    double startMiB = 0;
};

// Runs this same program again with --one and waits for it, so two measurements never overlap and
// compete for the processor.
Figures measure(const QString &mode, int questions, int pictures, int rounds, const QString &directory)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--one"), mode, QString::number(questions), QString::number(pictures), QString::number(rounds),
                   directory});
    // -1 waits without limit; the default of 30 seconds could cut off a large exam.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("the %s process failed: %s", qPrintable(mode), process.readAllStandardError().constData());
    // Output of "812.4 350 95.2 60.1" becomes 812.4 ms, 350 pages, a peak of 95.2 MiB and 60.1 MiB
    // at the start. A missing value reads as 0.
    const QStringList values = QString::fromUtf8(process.readAllStandardOutput()).simplified().split(u' ');
    return {values.value(0).toDouble(), values.value(1).toInt(), values.value(2).toDouble(), values.value(3).toDouble()};
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before QGuiApplication picks its platform; the child processes inherit it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    // Branches off before the temporary directory is made, as a child works in the directory its
    // parent passes.
    if (arguments.value(0) == QLatin1String("--one"))
        return runOne(arguments.value(1), arguments.value(2).toInt(), arguments.value(3).toInt(), arguments.value(4).toInt(),
                      arguments.value(5));
    const int questions = arguments.value(0, QStringLiteral("1000")).toInt();
    const int pictures = arguments.value(1, QStringLiteral("100")).toInt();
    const int rounds = arguments.value(2, QStringLiteral("3")).toInt();
    // Lives until main returns, so it outlasts the three child processes that use it.
    QTemporaryDir directory;

    QTextStream out(stdout);
    out << "An exam of " << questions << " questions, " << pictures << " with a picture (800 x 600 JPEG), best of "
        << rounds << " rounds, each line a process of its own:\n";
    const auto line = [&](const char *what, const Figures &figures) {
        out << QString::asprintf("  %-34s %8.1f ms  %4d pages  peak %6.1f MiB (%5.1f MiB before painting)\n", what, figures.ms,
                                 figures.pages, figures.peakMiB, figures.startMiB);
        // Shows each line at once, since the next measurement may block for a long time.
        out.flush();
    };
    const Figures pdf = measure(QStringLiteral("pdf"), questions, pictures, rounds, directory.path());
    line("PDF file", pdf);
    const Figures images = measure(QStringLiteral("images"), questions, pictures, rounds, directory.path());
    line("the same pages to images alone", images);
    // Dividing both numbers keeps the mix of questions: 250 with 25 pictures still has one picture
    // in ten.
    const Figures quarter = measure(QStringLiteral("pdf"), questions / 4, pictures / 4, rounds, directory.path());
    line("PDF file, a quarter of the exam", quarter);
    out << QString::asprintf("PDF / images: %.2f x the time, %.2f x the peak memory\n", pdf.ms / images.ms,
                             pdf.peakMiB / images.peakMiB);
    // Compares the rise above each process's own start, which leaves out the exam held in memory.
    // A ratio near 1 for about 4 x the pages means memory does not follow the page count. The
    // lower bounds of 0.1 MiB and 1 page prevent a division by zero.
    out << QString::asprintf("Memory growth with the page count: %d pages %.1f MiB above start, %d pages %.1f MiB (%.2f x for %.1f x the pages)\n",
                             quarter.pages, quarter.peakMiB - quarter.startMiB, pdf.pages, pdf.peakMiB - pdf.startMiB,
                             (pdf.peakMiB - pdf.startMiB) / std::max(0.1, quarter.peakMiB - quarter.startMiB),
                             double(pdf.pages) / std::max(1, quarter.pages));
    return 0;
}
