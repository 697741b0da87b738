#include "gui/shell/AppRoot.h"

#include "core/l10n/S.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/NavigatorKey.h"
#include "gui/shell/ScreenFactory.h"

AppRoot::AppRoot(QWidget *firstScreen, QWidget *parent)
    : QMainWindow(parent)
    , m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("AppRoot"));
    setWindowTitle(S::current().appTitle());
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    resize(1280, 800);
    setCentralWidget(m_navigator);
    rootNavigatorKey().attach(m_navigator);
    m_navigator->push(firstScreen ? firstScreen : ScreenFactory::indexpage());
}
