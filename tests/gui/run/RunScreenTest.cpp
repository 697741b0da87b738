#include "RunScreenTest.h"

#include "RunFixture.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/AlwaysShowAnswer.h"

void RunScreenTest::initTestCase()
{
    S::load(QStringLiteral("en"));
}

void RunScreenTest::init()
{
    m_env = std::make_unique<TestEnvironment>();
    Global::init();
    RunFixture::signIn();
    alwaysShowAnswer = false;
}

void RunScreenTest::cleanup()
{
    m_root.reset();
    m_env.reset();
}
