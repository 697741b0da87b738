// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrendLine.h"

#include "CliOutput.h"

#include "core/progress/ScoreTrend.h"
#include "core/progress/StudyFigures.h"
#include "core/scoring/ScoreText.h"
#include "core/l10n/S.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

// Builds the score trend line for an exam and decides whether the terminal can show its sparkline
// and arrow. The scores shown come from the window ScoreTrend::lastScores cuts, while the best
// score and the direction are worked out from the whole list of points. The two methods share no
// state: the choice of characters comes in as a flag.
QString TrendLine::text(const QList<ProgressPoint> &points, bool unicode)
{
    if (points.isEmpty())
        return QStringLiteral("Trend: no finished runs\n");
    const QList<double> scores = ScoreTrend::lastScores(points);
    const auto percent = [](double score) { return ScoreText::format(score) + QLatin1Char('%'); };
    // "last run" rather than "last 1 run".
    QString line = scores.size() == 1 ? QStringLiteral("Trend (last run): ")
                                      : QStringLiteral("Trend (last %1): ").arg(S::current().count_runs(scores.size()));
    if (unicode)
        line += ScoreTrend::sparkline(scores) + QLatin1Char(' ');
    // The two ends of the window, the older score first; a single run shows the same score twice.
    line += percent(scores.first()) + (unicode ? QStringLiteral(" → ") : QStringLiteral(" -> ")) + percent(scores.last());
    line += QStringLiteral(", best ") + percent(StudyFigures::of(points).bestScore) + QStringLiteral(", ")
            + ScoreTrend::word(ScoreTrend::direction(points)) + QLatin1Char('\n');
    return line;
}

bool TrendLine::utf8Terminal()
{
    if (!CliOutput::isTerminal())
        return false;
    // The character type of the user's locale (LC_ALL, LC_CTYPE, LANG), as a terminal program reads it.
    std::setlocale(LC_CTYPE, "");
    // Reports the codeset of the locale in force, so it has to follow setlocale.
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}
