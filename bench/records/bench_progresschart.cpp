// SPDX-License-Identifier: GPL-3.0-or-later
// The history screen with its progress chart against its list alone, both timed from being made
// (the query is read while they are made) to their first frame painted, on 1,000 finished runs of
// one exam. Target: the chart and the figures add at most 30 % to the list's time.
//   bench_progresschart [RUNS [FULL_EXAM_CHARACTERS]]   (defaults 1000 and 30720)
// Each figure is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "BenchData.h"
#include "BenchTiming.h"

#include "core/store/DbHelper.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/ProgressChart.h"
#include "gui/records/ProgressPanel.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "core/session/ExamSessionService.h"
#include "gui/shell/ScreenFactory.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

using BenchData::base64Text;
using BenchTiming::bestMilliseconds;

namespace {

constexpr int rounds = 7;

// `runs` finished runs of one exam, a day apart, scores between 50 and 100.
void fillOneExam(int runs, int fullExamCharacters)
{
    BenchData::insertInOneTransaction(runs, [fullExamCharacters](int i) {
        ExamHistory run;
        run.exam_uniquecode = QStringLiteral("exam-az900");
        run.exam_code = QStringLiteral("AZ-900");
        run.exam_version = QStringLiteral("1.0");
        run.exam_title = QStringLiteral("Microsoft Azure Fundamentals");
        run.exam_test_datetime = 1709629000000 + i * 86400000LL;
        run.elapsed_sec = 600 + i % 3000;
        run.not_finish = 0;
        run.full_exam_is_saved = 1;
        run.full_exam = base64Text(fullExamCharacters);
        run.incorrect_count = (i * 7) % 21;
        run.incomplete_count = 0;
        run.test_mode = i % 2;
        run.exam_count = 40;
        run.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false})");
        DbHelper::instance().insertExamHistory(run);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int fullExamCharacters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30720;
    if (runs <= 0 || fullExamCharacters < 0) {
        std::fprintf(stderr, "usage: bench_progresschart [RUNS [FULL_EXAM_CHARACTERS]]\n");
        return 2;
    }
    QTemporaryDir data;
    BenchData::useDirectorySignedIn(data);

    try {
        fillOneExam(runs, fullExamCharacters);
        qsizetype listed = 0;
        ScreenFactory screens(ExamSessionService::instance());
        const double list = bestMilliseconds(rounds, [&listed, &screens] {
            RunListPanel panel(screens, ListingQueries::Runs::All, std::nullopt, RunRowDelegate::Style::HistoryPage);
            panel.resize(1280, 800);
            panel.show();
            panel.grab();
            listed = panel.model()->rowCount();
        });
        int drawn = 0;
        const double screen = bestMilliseconds(rounds, [&drawn, &screens] {
            ExamHistoryPage page(screens);
            page.resize(1280, 800);
            page.show();
            page.grab();
            drawn = page.progress()->chart()->pointCount();
        });
        // The chart is drawn once the screen's first frame is out: the same, up to the frame
        // with the chart.
        const double withChart = bestMilliseconds(rounds, [&screens] {
            ExamHistoryPage page(screens);
            page.resize(1280, 800);
            page.show();
            page.grab();
            while (!page.progress()->chart()->canvas())
                QCoreApplication::processEvents();
            page.grab();
        });
        if (listed != runs || drawn != runs) {
            std::fprintf(stderr, "bench_progresschart: listed %lld and drew %d runs, expected %d\n",
                         static_cast<long long>(listed), drawn, runs);
            return 1;
        }
        std::printf("%d finished runs of one exam, full_exam %d characters, best of %d\n", runs, fullExamCharacters, rounds);
        std::printf("the list alone, query to first frame:          %8.1f ms\n", list);
        std::printf("history screen with the chart and figures:     %8.1f ms\n", screen);
        std::printf("  added: %.0f %% (target: at most 30 %%)\n", (screen / list - 1.0) * 100.0);
        std::printf("the same to the frame with the chart drawn:    %8.1f ms (added: %.0f %%)\n", withChart,
                    (withChart / list - 1.0) * 100.0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_progresschart: %s\n", error.what());
        return 1;
    }
    return 0;
}
