// SPDX-License-Identifier: GPL-3.0-or-later
// The exam designer on a document of 2,000 questions (choices with long texts, every tenth a
// multiple choice):
//   1. opening it to the first frame painted, beside decoding the same document alone;
//   2. typing into a question's text, one key every 40 ms for 4 s: the event loop's longest
//      wait, while the checks run after each pause;
//   3. Pack (the checks, encrypting, writing the file), beside `quizmere-cli pack` of the same
//      document as a whole process.
//   bench_designer [ROUNDS]
#include "BenchData.h"
#include "BenchTiming.h"

#include "core/authoring/DesignFile.h"
#include "core/authoring/ExamPacker.h"
#include "gui/designer/ChecksPanel.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/DesignerWindow.h"
#include "core/session/ExamSessionService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

#include <cstdio>

namespace {

// The first paint of any widget below the window, and the turn of the event loop after it.
class PaintSeen : public QObject
{
public:
    bool seen = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

double openToFirstFrame(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    PaintSeen paints;
    qApp->installEventFilter(&paints);
    auto *window = new DesignerWindow(ExamSessionService::instance());
    window->resize(1280, 800);
    QCoro::waitFor(window->openFile(path));
    window->show();
    while (!paints.seen)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&paints);
    delete window;
    QCoreApplication::processEvents();
    return ms;
}

// The longest gap between two turns of the event loop while typing.
double longestWaitWhileTyping(const QString &path, int *checksRuns)
{
    DesignerWindow window(ExamSessionService::instance());
    window.resize(1280, 800);
    QCoro::waitFor(window.openFile(path));
    window.show();
    QTest::qWait(500);
    window.selectQuestion(1000);
    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("questionText"));
    text->setFocus();
    auto *checks = window.findChild<ChecksPanel *>();
    int runs = 0;
    QObject::connect(checks, &ChecksPanel::checked, [&runs] { ++runs; });

    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    double longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, double(now - last) / 1e6);
        last = now;
    });
    tick.start();
    QTimer typist;
    int typed = 0;
    typist.setInterval(40);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        // A word, then a pause long enough for the checks to run.
        if (typed % 20 < 8)
            QTest::keyClick(text, Qt::Key_A);
        ++typed;
    });
    typist.start();
    while (clock.elapsed() < 4000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    typist.stop();
    tick.stop();
    *checksRuns = runs;
    return longest;
}

double packMilliseconds(const QString &path, const QString &out)
{
    DesignerWindow window(ExamSessionService::instance());
    QCoro::waitFor(window.openFile(path));
    auto *checks = window.findChild<ChecksPanel *>();
    QElapsedTimer timer;
    timer.start();
    checks->checkNow();
    const Exam exam = window.workspace().document().exam();
    const auto axo = ExamPacker::encrypt(exam);
    DesignFile::writeWhole(out, std::get<QByteArray>(axo));
    return double(timer.nsecsElapsed()) / 1e6;
}

double cliPackMilliseconds(const QString &path, const QString &out)
{
    QElapsedTimer timer;
    timer.start();
    QProcess cli;
    cli.start(QStringLiteral(QUIZMERE_CLI_PATH), {QStringLiteral("pack"), path, QStringLiteral("-o"), out});
    cli.waitForFinished(60000);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    BenchData::useDirectory(dir);
    Exam exam = BenchData::choiceExam(2000);
    exam.UniqueCode = QStringLiteral("bench-designer");
    const QString path = dir.filePath(QStringLiteral("bench.json"));
    DesignFile::save(path, exam);
    std::printf("document: %d questions, %.1f MB\n", int(exam.Questions.size()), double(QFileInfo(path).size()) / 1e6);

    QList<double> decode, open;
    for (int i = 0; i < rounds; ++i) {
        decode.append(BenchTiming::bestMilliseconds(1, [&] { DesignFile::open(path); }));
        open.append(openToFirstFrame(path));
    }
    const double decodeMs = BenchTiming::median(decode);
    const double openMs = BenchTiming::median(open);
    std::printf("open to first frame   %8.1f ms   decoding alone %8.1f ms   ratio %.2f x (target at most 1.5 x)\n", openMs,
                decodeMs, openMs / decodeMs);

    int runs = 0;
    const double wait = longestWaitWhileTyping(path, &runs);
    std::printf("typing, 4 s: longest wait of the event loop %.1f ms with %d runs of the checks (target under 16 ms)\n", wait,
                runs);

    QList<double> pack, cli;
    for (int i = 0; i < rounds; ++i) {
        pack.append(packMilliseconds(path, dir.filePath(QStringLiteral("designer.axo"))));
        cli.append(cliPackMilliseconds(path, dir.filePath(QStringLiteral("cli.axo"))));
    }
    const double packMs = BenchTiming::median(pack);
    const double cliMs = BenchTiming::median(cli);
    std::printf("Pack (checks, encrypt, write) %8.1f ms   quizmere-cli pack %8.1f ms   ratio %.2f x (target at most 1.2 x)\n",
                packMs, cliMs, packMs / cliMs);
    return 0;
}
