// SPDX-License-Identifier: GPL-3.0-or-later
// Moving from one question to the next in a run of 2,000 single-choice questions, each with a
// ~100 KB picture, beside the same moves through the same widget tree without the picture
// (names of absent files), interleaved in one process. A move is the runner's step: set
// currentQuestion, jump the pager, lay out and paint the window.
// Run by hand: bench_questions [questions [moves]].

#include "core/app/Global.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/QuestionImageLoader.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionsWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// A photo-like picture whose JPEG is close to 100 KB.
QByteArray pictureOfAbout100KB()
{
    QImage image(900, 600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 900, 600);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 200, 120));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 1500; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(900), random.bounded(600)), random.bounded(4, 30), random.bounded(4, 30));
    }
    painter.end();
    QByteArray best;
    for (int quality = 95; quality >= 10; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", quality);
        best = bytes;
        if (bytes.size() <= 100 * 1024)
            break;
    }
    return best;
}

QuestionList makeQuestions(int count, const QString &pictureFolder)
{
    QuestionList questions;
    const QString ask = QStringLiteral("Look at the architecture below and decide which component belongs in the marked box. ");
    for (int i = 0; i < count; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i + 1;
        question->QuestionType = Questions::singleChoice;
        question->AskHtml = ask + QString::number(i + 1) + QStringLiteral("<br/><img src=\"[HTTPPATH]") + pictureFolder
                            + QStringLiteral("\\q") + QString::number(i + 1) + QStringLiteral(".jpg\" /><br/>Which one?");
        question->Explanation = QStringLiteral("The load balancer spreads the requests over the servers.");
        for (const char *label : {"A", "B", "C", "D"}) {
            ChoicesItems choice;
            choice.ChoiceLabel = QString::fromLatin1(label);
            choice.showLabel = choice.ChoiceLabel;
            choice.ChoiceText = QStringLiteral("A component of moderate description, option ") + *choice.ChoiceLabel;
            choice.IsCorrect = choice.ChoiceLabel == QStringLiteral("B");
            question->ChoicesItems.append(choice);
        }
        questions.append(question);
    }
    return questions;
}

struct Run
{
    Run(const QuestionList &list)
        : questions(list)
        , view(ExamSessionService::instance(), &controller, list)
    {
        view.resize(1280, 760);
        view.show();
    }

    double move(int index)
    {
        QElapsedTimer clock;
        clock.start();
        ExamSessionService::instance().goTo(index);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        view.repaint();
        return clock.nsecsElapsed() / 1e6;
    }

    QuestionList questions;
    QuestionPagerController controller{ExamSessionService::instance()};
    QuestionsWidget view;
};

// What the event loop does between two key presses: the events the last move posted (repaints,
// objects deleted later, pictures decoded ahead) are delivered before the next move. Untimed;
// without it they pile up over thousands of moves and every widget destroyed searches the pile.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[qMin(values.size() - 1, qsizetype(values.size() * p))];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int moves = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : count - 1;

    QTemporaryDir directory;
    const QByteArray jpeg = pictureOfAbout100KB();
    QDir(directory.path()).mkpath(QStringLiteral("pics"));
    for (int i = 1; i <= count; ++i) {
        QFile file(directory.path() + QStringLiteral("/pics/q") + QString::number(i) + QStringLiteral(".jpg"));
        file.open(QIODevice::WriteOnly);
        file.write(jpeg);
    }
    ExamHistory record;
    record.exam_imagepath = directory.path();
    record.exam_count = count;
    ExamSessionService::instance().ready({.examHistory = record});
    out << "pictures: " << count << " x " << jpeg.size() / 1024 << " KB JPEG 900x600\n";

    Run withPictures(makeQuestions(count, QStringLiteral("pics")));
    Run withoutPictures(makeQuestions(count, QStringLiteral("absent")));
    withPictures.move(0);
    withoutPictures.move(0);

    QList<double> pictured;
    QList<double> plain;
    const quint64 decodesBefore = QuestionImageLoader::decodeCount();
    // A reader spends a while on each question: the event loop runs (the pictures of the
    // neighbours start decoding once the page has been painted) and the decoding ends before
    // the next move. The pause itself is not timed, and comes before each series' move: without
    // it the move without picture would wait behind the other run's decoding.
    const auto pause = [] {
        settle();
        QuestionImageLoader::waitForPrefetches();
    };
    for (int i = 1; i <= moves; ++i) {
        pause();
        pictured.append(withPictures.move(i % count));
        pause();
        plain.append(withoutPictures.move(i % count));
    }
    const quint64 decodes = QuestionImageLoader::decodeCount() - decodesBefore;

    out << "moves: " << moves << " (next question, layout and paint)\n";
    out << "with picture    median " << percentile(pictured, 0.5) << " ms, p95 " << percentile(pictured, 0.95)
        << " ms, max " << percentile(pictured, 1.0) << " ms\n";
    out << "without picture median " << percentile(plain, 0.5) << " ms, p95 " << percentile(plain, 0.95)
        << " ms, max " << percentile(plain, 1.0) << " ms\n";
    out << "decodes per page shown: " << double(decodes) / moves << "\n";
    const double ratio = percentile(pictured, 0.5) / percentile(plain, 0.5);
    out << "ratio of medians, with / without picture: " << ratio << " (target: at most 1.5, and the median under 16 ms)\n";

    // Moves without a pause: each one comes before the picture decoded ahead is ready.
    QuestionImageLoader::clear();
    QList<double> rushed;
    QList<double> rushedPlain;
    const int rushes = qMin(moves, 200);
    for (int i = 1; i <= rushes; ++i) {
        settle();
        rushed.append(withPictures.move((moves + i) % count));
        settle();
        rushedPlain.append(withoutPictures.move((moves + i) % count));
    }
    out << "without pauses: with picture median " << percentile(rushed, 0.5) << " ms, without "
        << percentile(rushedPlain, 0.5) << " ms, ratio " << percentile(rushed, 0.5) / percentile(rushedPlain, 0.5) << "\n";

    // Toggling the eye rebuilds the shown page: its picture comes from the loader's cache.
    QList<double> toggles;
    const quint64 decodesBeforeToggles = QuestionImageLoader::decodeCount();
    for (int i = 0; i < 50; ++i) {
        settle();
        QElapsedTimer clock;
        clock.start();
        withPictures.view.toggleAnswerVisibility();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        withPictures.view.repaint();
        toggles.append(clock.nsecsElapsed() / 1e6);
    }
    out << "eye toggle with picture median " << percentile(toggles, 0.5) << " ms, "
        << percentile(toggles, 0.5) / percentile(plain, 0.5) << " x the move without picture, decodes "
        << QuestionImageLoader::decodeCount() - decodesBeforeToggles << "\n";
    return 0;
}
