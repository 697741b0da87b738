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
#include "gui/navigation/Toast.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/DesktopDropTarget.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/AppTheme.h"
#include "gui/widgets/LoadingWidget.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include "TourStop.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>

namespace {

// The shell and the account screens.
QList<TourStop> tourStops()
{
    // Each entry holds a name, a function that builds the screen and, where the state needs one, a
    // step that acts on it once it is shown. The screens are built only when their function is
    // called. In the dark and high-contrast entries the page is an argument of inLook(), so it is
    // already built when the look is put on. No exams or runs are inserted here, so the home pages
    // show just what the store holds.
    return {
        {"splash", [] { return testScreens().indexpage(); }},
        {"home", [] { return testScreens().mainPage(0, std::nullopt); }},
        {"home-history-tab", [] { return testScreens().mainPage(2, QStringLiteral("EX-1")); }},
        {"home-drawer", [] { return testScreens().mainPage(0, std::nullopt); },
         [](AppRoot &root) { top<MainPage>(root)->drawerHost()->open(); }},
        {"home-drop-veil", [] { return testScreens().mainPage(0, std::nullopt); },
         [](AppRoot &root) {
             // The event keeps only a pointer to this data. It can live on the stack because
             // sendEvent() delivers the event before it returns; a posted event would outlast it.
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/exam.axo"))});
             // Only the entering of the drag is sent, with no leave or drop after it, so the veil
             // is still up when the picture is taken. The URL is all that is passed on; the file
             // itself is not created here.
             QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(top<MainPage>(root)->dropTarget(), &enter);
         }},
        {"home-toast", [] { return testScreens().mainPage(0, std::nullopt); },
         [](AppRoot &root) { Toast::toast(root.navigator()->current(), S::current().marked()); }},
        {"home-dark", [] { return inLook(ThemeLook::Dark, testScreens().mainPage(0, std::nullopt)); }},
        {"home-high-contrast", [] { return inLook(ThemeLook::HighContrast, testScreens().mainPage(0, std::nullopt)); }},
        {"home-drawer-dark", [] { return inLook(ThemeLook::Dark, testScreens().mainPage(0, std::nullopt)); },
         [](AppRoot &root) { top<MainPage>(root)->drawerHost()->open(); }},
        {"home-shortcuts", [] { return testScreens().mainPage(0, std::nullopt); },
         [](AppRoot &root) { root.showShortcuts(); }},
        {"appearance", [] { return testScreens().appearancePage(); }},
        {"appearance-dark", [] { return inLook(ThemeLook::Dark, testScreens().appearancePage()); }},
        {"language", [] { return testScreens().language(); }},
        {"loading", [] { return pageHolding(new LoadingWidget); }},
        {"login", [] { return testScreens().loginpage(); }},
        {"login-errors", [] { return testScreens().loginpage(); },
         [](AppRoot &root) {
             auto *page = top<Loginpage>(root);
             // Nothing has been typed, so both fields are checked while empty and show their
             // messages without the form being sent.
             page->emailField()->validate();
             page->passwordField()->validate();
         }},
        {"login-busy", [] { return testScreens().loginpage(); },
         [](AppRoot &root) { top<Loginpage>(root)->busyIndicator()->begin(); }},
        {"register", [] { return new RegisterPage(testScreens()); }},
        {"register-errors", [] { return new RegisterPage(testScreens()); },
         [](AppRoot &root) {
             auto *page = top<RegisterPage>(root);
             page->emailField()->validate();
             page->passwordField()->validate();
             // The repeated password is checked last, after the field it belongs with; all three
             // fields are still empty.
             page->confirmField()->validate();
         }},
        {"change-password-step1", [] { return new ChangePWdStep1(testScreens()); }},
        {"change-password-step2", [] { return new ChangePWdStep2(testScreens(), QString()); }},
        {"member-center", [] { return testScreens().memberCenter(); }},
        {"sync-password-prompt", [] { return testScreens().memberCenter(); },
         [](AppRoot &root) {
             // Parented to the current screen, the prompt shows over the member centre and goes
             // with that screen if it is never closed. The text is the one for a sync access that
             // has ended.
             auto *prompt = new SyncPasswordPrompt(SyncCredential::whyText(SyncAccess::Why::Ended),
                                                   root.navigator()->current());
             // Created with new and kept in no variable beyond this step, so closing it has to
             // delete it.
             prompt->setAttribute(Qt::WA_DeleteOnClose);
             // Returns at once and leaves the prompt open for the picture, where exec() would hold
             // the step until someone closed the dialog.
             prompt->open();
         }},
        {"about", [] { return testScreens().about(); }},
        {"about-license-text", [] { return testScreens().about(); },
         [](AppRoot &root) { top<AboutPage>(root)->licenceToggle()->setChecked(true); }},
    };
}


} // namespace

// The function passed here has the same name in each tour file; the unnamed namespace keeps them
// from clashing.
QUIZMERE_TOUR_STOPS(tourStops)
