// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The time limit offered for an exam's next run: what the candidate chose last time for the
// same exam (by its unique code, kept in the preferences store), else off with a proposal of a
// minute and a half a question.
class TimeLimitPreference
{
public:
    static constexpr int shortestMinutes = 1;
    static constexpr int longestMinutes = 600;

    struct Choice
    {
        bool timed = false;
        int minutes = shortestMinutes;
        bool operator==(const Choice &) const = default;
    };

    TimeLimitPreference() = delete;

    // One and a half minutes a question, rounded up to whole minutes, within the allowed limits.
    static int proposedMinutes(qint64 questionCount);
    // The remembered choice for the exam, or off with the proposal for questionCount.
    static Choice load(const std::optional<QString> &uniqueCode, qint64 questionCount);
    // Remembers the choice for the exam; false when the store could not be written.
    static bool save(const std::optional<QString> &uniqueCode, const Choice &choice);

private:
    static QString key(const QString &uniqueCode);
};
