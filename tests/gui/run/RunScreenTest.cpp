// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunScreenTest.h"

#include "RunFixture.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/Toast.h"
#include "support/QueuedWork.h"

#include <QTest>

void RunScreenTest::initTestCase()
{
    S::load(QStringLiteral("en"));
}

void RunScreenTest::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_clock = std::make_unique<ManualClock>();
    Global::init();
    RunFixture::signIn();
    ExamSessionService::instance().pinAnswers(false);
}

void RunScreenTest::cleanup()
{
    m_root.reset();
    finishQueuedWork();
    m_env.reset();
    m_clock.reset();
}

void RunScreenTest::cleanupTestCase()
{
    // A toast's clock runs on after its window is gone: let the last ones end before the process.
    QTest::qWait(Toast::showTimeMs + Toast::fadeOutMs + 100);
}
