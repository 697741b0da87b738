#pragma once

// The pass mark of a run, as the score report applies it: a score of 80 or more passes.
class PassMark
{
public:
    PassMark() = delete;

    static constexpr double score = 80.0;

    static bool passed(double percentage);
};
