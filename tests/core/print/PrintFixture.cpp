// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintFixture.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace PrintFixture {

namespace {

// Builds questions and pictures for the print tests and reads finished PDF files back through
// command-line tools. The reading functions go through run(), which waits up to 60 seconds and
// returns what the tool wrote to standard output. A tool that can't be started, hangs, crashes or
// exits with an error ends the whole test program through qFatal, so callers needn't check for
// failure. The tools must therefore be found on the PATH.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

Coordinate area(qint64 x, qint64 y, qint64 width, qint64 height)
{
    Coordinate coordinate;
    coordinate.PlaceX = x;
    coordinate.PlaceY = y;
    coordinate.SizeWidth = width;
    coordinate.SizeHeight = height;
    return coordinate;
}

} // namespace

// An entry needs at least two characters, as the label and the sign are read by position:
// "B+Network" gives the label B, a right choice and the text "Network".
QuestionPtr choiceQuestion(qint64 id, const QString &text, const QStringList &choices, const QString &explanation, bool multiple)
{
    auto question = std::make_shared<Questions>();
    question->ID = id;
    question->QuestionType = multiple ? Questions::multipleChoice : Questions::singleChoice;
    question->AskHtml = text;
    if (!explanation.isEmpty())
        question->Explanation = explanation;
    for (const QString &entry : choices) {
        ChoicesItems choice;
        choice.ChoiceLabel = entry.left(1);
        choice.showLabel = entry.left(1);
        // Any sign other than a plus makes the choice a wrong one.
        choice.IsCorrect = entry.at(1) == u'+';
        choice.ChoiceText = entry.mid(2);
        question->ChoicesItems.append(choice);
    }
    return question;
}

QuestionPtr hotAreaQuestion(qint64 id, const QString &text, const QString &picture)
{
    auto question = std::make_shared<Questions>();
    question->ID = id;
    question->QuestionType = Questions::hotArea;
    // The picture is named twice, in the question's HTML and in the image entry below, and both
    // must agree.
    question->AskHtml = text + QStringLiteral("<br/><img src=\"[HTTPPATH]") + picture + QStringLiteral("\" />");
    ImagesItems image;
    image.Category = ImagesItems::answerImageCategory;
    image.PictureName = picture;
    // These are the default dimensions of writePicture(), so the areas fit a picture written
    // without a size.
    image.Width = 400;
    image.Height = 300;
    // Both areas can be selected, but the one repeated in PlacedCoordinates is the right answer.
    image.SelectedCoordinates = {area(50, 50, 100, 50), area(250, 200, 100, 50)};
    image.PlacedCoordinates = {area(50, 50, 100, 50)};
    question->ImagesItems.append(image);
    return question;
}

void writePicture(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one pixel pen draws the right and bottom lines just outside the rectangle's size. Taking 1
    // off puts them in the last column and row, 399 and 299 for a 400 x 300 picture.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    // The painter has to let go of the image before it is saved.
    painter.end();
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
}

QString pdfText(const QString &pdf, int firstPage, int lastPage)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Pages count from 1, and a firstPage of 0 reads the whole document. lastPage is ignored
    // without a firstPage and has to be given with one.
    if (firstPage > 0)
        arguments << QStringLiteral("-f") << QString::number(firstPage) << QStringLiteral("-l") << QString::number(lastPage);
    // The final dash makes pdftotext write to standard output, where run() picks the text up.
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-")));
}

int pdfPages(const QString &pdf)
{
    for (const QString &line : QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf})).split(u'\n')) {
        // "Pages:" has six characters, so mid(6) leaves the blanks and the number.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QStringList pdfImages(const QString &pdf)
{
    QStringList lines = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})).split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the column names and a ruler. A PDF without pictures gives an empty
    // list.
    return lines.mid(2);
}

QImage pdfPageImage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the prefix, so the name of the picture is
    // known beforehand.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    // The pixels are loaded here, before the temporary folder is deleted on return.
    return QImage(prefix + QStringLiteral(".png"));
}

qsizetype countNear(const QImage &image, QColor color, int tolerance)
{
    qsizetype count = 0;
    // In this format a pixel is one QRgb, which the cast of the scan line below relies on.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (std::abs(qRed(line[x]) - color.red()) <= tolerance && std::abs(qGreen(line[x]) - color.green()) <= tolerance
                && std::abs(qBlue(line[x]) - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace PrintFixture
