// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up as its main runs it (settings, global state, cookie, theme, language,
// the root window with the splash screen); prints the clock when the splash screen's first frame
// is painted (FirstFrameProbe) and quits before the splash moves on.
#include "FirstFrameProbe.h"

#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/AppTheme.h"
#include "core/session/ExamSessionService.h"

int main(int argc, char *argv[])
{
    const auto step = &FirstFrameProbe::step;
    step("main");
    QApplication app(argc, argv);
    step("QApplication");
    FirstFrameProbe probe;
    app.installEventFilter(&probe);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    if (!AppSettings::current().problems().isEmpty())
        return 2;
    step("settings");
    Global::init();
    step("Global::init");
    CookieManager::instance().initCookie();
    step("initCookie");
    AppTheme::apply(app);
    step("AppTheme::apply");
    AppLocalizationDelegate().loadPlatformLocale();
    step("loadPlatformLocale");
    ScreenFactory screens(ExamSessionService::instance());
    QWidget *splash = screens.indexpage();
    step("Indexpage");
    AppRoot root(screens, splash);
    step("AppRoot");
    root.resize(1280, 800);
    root.show();
    step("show");
    return QApplication::exec();
}
