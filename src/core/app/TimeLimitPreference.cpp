// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/TimeLimitPreference.h"

#include "core/app/Global.h"
#include "core/app/Preferences.h"

#include <QUrl>

#include <algorithm>

namespace {

// Remembers a time limit per exam as one short text in the preferences, such as "on:45" or
// "off:45". save() clamps the minutes before writing; load() checks the text again and falls back
// to the proposal when it does not fit.
const QString onPrefix = QStringLiteral("on:");
const QString offPrefix = QStringLiteral("off:");

} // namespace

int TimeLimitPreference::proposedMinutes(qint64 questionCount)
{
    // 3 minutes for every 2 questions, rounded up.
    const qint64 minutes = (std::max<qint64>(0, questionCount) * 3 + 1) / 2;
    // 5 questions give (15 + 1) / 2 = 8 minutes; none give 0, raised to 1; 401 give 602, cut to
    // 600.
    return int(std::clamp<qint64>(minutes, shortestMinutes, longestMinutes));
}

QString TimeLimitPreference::key(const QString &uniqueCode)
{
    // The code comes from the exam file: encoded, so that no character of it shapes the key.
    return QStringLiteral("timeLimit_") + QString::fromLatin1(QUrl::toPercentEncoding(uniqueCode));
}

TimeLimitPreference::Choice TimeLimitPreference::load(const std::optional<QString> &uniqueCode, qint64 questionCount)
{
    const Choice proposal{.timed = false, .minutes = proposedMinutes(questionCount)};
    // Without an open store or a unique code there is nothing to look up.
    if (!Global::prefs || !uniqueCode)
        return proposal;
    const QString stored = Global::prefs->getString(key(*uniqueCode)).value_or(QString());
    const bool on = stored.startsWith(onPrefix);
    if (!on && !stored.startsWith(offPrefix))
        return proposal;
    bool ok = false;
    const int minutes = stored.mid(on ? onPrefix.size() : offPrefix.size()).toInt(&ok);
    // A stored number out of range is dropped, not clamped: "on:0" gives the untimed proposal.
    if (!ok || minutes < shortestMinutes || minutes > longestMinutes)
        return proposal;
    return {.timed = on, .minutes = minutes};
}

bool TimeLimitPreference::save(const std::optional<QString> &uniqueCode, const Choice &choice)
{
    if (!Global::prefs || !uniqueCode)
        return false;
    const int minutes = std::clamp(choice.minutes, shortestMinutes, longestMinutes);
    return Global::prefs->setString(key(*uniqueCode), (choice.timed ? onPrefix : offPrefix) + QString::number(minutes));
}
