// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestScreens.h"

#include "core/session/ExamSessionService.h"
#include "gui/shell/ScreenFactory.h"

ScreenFactory &testScreens()
{
    // Built on the first call and kept, so callers share one factory over one session.
    static ScreenFactory factory(testSession());
    return factory;
}

ExamSessionService &testSession()
{
    return ExamSessionService::instance();
}
