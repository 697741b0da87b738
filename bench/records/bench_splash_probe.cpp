// The program's start-up as its main runs it (settings, global state, cookie, theme, language,
// the root window with the splash screen); prints the clock when the splash screen's first frame
// is painted (FirstFrameProbe) and quits before the splash moves on.
#include "FirstFrameProbe.h"

#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/AppTheme.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstFrameProbe probe;
    app.installEventFilter(&probe);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    if (!AppSettings::current().problems().isEmpty())
        return 2;
    Global::init();
    CookieManager::instance().initCookie();
    AppTheme::apply(app);
    AppLocalizationDelegate().loadPlatformLocale();
    AppRoot root;
    root.resize(1280, 800);
    root.show();
    return QApplication::exec();
}
