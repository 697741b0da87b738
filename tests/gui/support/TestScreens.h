// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/shell/ScreenFactory.h"

class ExamSessionService;

// The program's screen factory over the process's run session, for the tests that build screens
// and views themselves (the program makes its own in main).
ScreenFactory &testScreens();
// The run session the factory hands out.
ExamSessionService &testSession();
