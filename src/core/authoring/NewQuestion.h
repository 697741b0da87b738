// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

// The question each "Add …" action starts from: the kind, the given ID, and what that kind needs
// to be answerable once filled in (four empty choices for the choice kinds, an answer picture
// for the picture kinds).
namespace NewQuestion {

Questions of(qint64 questionType, qint64 id);
// A choice with the program's label for a position (A, B, ..., Z, AA, ...).
ChoicesItems choiceAt(int position);
// The choices labelled again in order, after one was added, removed or moved.
void relabel(QList<ChoicesItems> &choices);

} // namespace NewQuestion
