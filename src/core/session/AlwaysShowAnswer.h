#pragma once

// Process-wide: while true, answers stay visible for the whole visit of the runner, whatever the
// eye button or moving between questions would do. False at process start.
inline bool alwaysShowAnswer = false;
