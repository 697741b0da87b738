// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/about/AboutPage.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/BusyIndicator.h"
#include "gui/accounts/ChangePWdStep1.h"
#include "gui/accounts/ChangePWdStep2.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/accounts/RegisterPage.h"
#include "gui/accounts/SyncPasswordPrompt.h"
#include "gui/language/Language.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/DesktopDropTarget.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/AppTheme.h"
#include "gui/widgets/LoadingWidget.h"
#include "gui/widgets/Toast.h"
#include "support/TestEnvironment.h"

#include "TourStop.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>

namespace {

// The shell and the account screens.
QList<TourStop> tourStops()
{
    return {
        {"splash", [] { return ScreenFactory::indexpage(); }},
        {"home", [] { return ScreenFactory::mainPage(0, std::nullopt); }},
        {"home-history-tab", [] { return ScreenFactory::mainPage(2, QStringLiteral("EX-1")); }},
        {"home-drawer", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) { top<MainPage>(root)->drawerHost()->open(); }},
        {"home-drop-veil", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/exam.axo"))});
             QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(top<MainPage>(root)->dropTarget(), &enter);
         }},
        {"home-toast", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) { Toast::toast(root.navigator()->current(), S::current().marked()); }},
        {"home-dark", [] { return inLook(ThemeLook::Dark, ScreenFactory::mainPage(0, std::nullopt)); }},
        {"home-high-contrast", [] { return inLook(ThemeLook::HighContrast, ScreenFactory::mainPage(0, std::nullopt)); }},
        {"home-drawer-dark", [] { return inLook(ThemeLook::Dark, ScreenFactory::mainPage(0, std::nullopt)); },
         [](AppRoot &root) { top<MainPage>(root)->drawerHost()->open(); }},
        {"home-shortcuts", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) { root.showShortcuts(); }},
        {"appearance", [] { return ScreenFactory::appearancePage(); }},
        {"appearance-dark", [] { return inLook(ThemeLook::Dark, ScreenFactory::appearancePage()); }},
        {"language", [] { return ScreenFactory::language(); }},
        {"loading", [] { return pageHolding(new LoadingWidget); }},
        {"login", [] { return ScreenFactory::loginpage(); }},
        {"login-errors", [] { return ScreenFactory::loginpage(); },
         [](AppRoot &root) {
             auto *page = top<Loginpage>(root);
             page->emailField()->validate();
             page->passwordField()->validate();
         }},
        {"login-busy", [] { return ScreenFactory::loginpage(); },
         [](AppRoot &root) { top<Loginpage>(root)->busyIndicator()->begin(); }},
        {"register", [] { return new RegisterPage; }},
        {"register-errors", [] { return new RegisterPage; },
         [](AppRoot &root) {
             auto *page = top<RegisterPage>(root);
             page->emailField()->validate();
             page->passwordField()->validate();
             page->confirmField()->validate();
         }},
        {"change-password-step1", [] { return new ChangePWdStep1; }},
        {"change-password-step2", [] { return new ChangePWdStep2(QString()); }},
        {"member-center", [] { return ScreenFactory::memberCenter(); }},
        {"sync-password-prompt", [] { return ScreenFactory::memberCenter(); },
         [](AppRoot &root) {
             auto *prompt = new SyncPasswordPrompt(SyncCredential::whyText(SyncAccess::Why::Ended),
                                                   root.navigator()->current());
             prompt->setAttribute(Qt::WA_DeleteOnClose);
             prompt->open();
         }},
        {"about", [] { return ScreenFactory::about(); }},
        {"about-license-text", [] { return ScreenFactory::about(); },
         [](AppRoot &root) { top<AboutPage>(root)->licenceToggle()->setChecked(true); }},
    };
}


} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
