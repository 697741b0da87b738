// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/RunCountdown.h"

#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"

#include <QDebug>

// Counts a timed run down in a counter the caller owns, writes seconds as clock text, and reads a
// stored run's limit and time left back from its settings, holding no state of its own.
RunCountdown::Step RunCountdown::tick(qint64 &secondsLeft)
{
    if (secondsLeft <= 0) {
        secondsLeft = 0;
        return Step::Stopped;
    }
    --secondsLeft;
    if (secondsLeft == 0)
        return Step::TimeUp;
    if (secondsLeft == firstWarningSec || secondsLeft == lastWarningSec)
        return Step::Warning;
    return Step::Counted;
}

QString RunCountdown::minutesSeconds(qint64 seconds)
{
    const qint64 shown = qMax<qint64>(0, seconds);
    // Only the seconds are padded: 65 gives 1:05 and 5400 gives 90:00.
    return QString::number(shown / 60) + u':' + QStringLiteral("%1").arg(shown % 60, 2, 10, QLatin1Char('0'));
}

std::optional<RunCountdown::StoredTime> RunCountdown::storedTime(const ExamHistory &run)
{
    if (!run.exam_setting)
        return std::nullopt;
    ExamSetting setting;
    try {
        setting = ExamSetting::fromMap(run.examSetting());
    } catch (const std::exception &error) {
        qDebug().noquote() << "run settings unreadable:" << error.what();
        return std::nullopt;
    }
    if (!setting.isTimed())
        return std::nullopt;
    // Settings without a time left count as an unused limit, so usedSec() is then 0.
    return StoredTime{.limitSec = *setting.timeLimitSec, .leftSec = setting.remainingSec.value_or(*setting.timeLimitSec)};
}
