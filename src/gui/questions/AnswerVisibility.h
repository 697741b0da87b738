#pragma once

// Whether the answer of the question on screen is visible: the run's isShowanswer, or the
// process-wide alwaysShowAnswer that keeps answers open for the whole visit of the runner.
class AnswerVisibility
{
public:
    AnswerVisibility() = delete;

    static bool visible();
};
