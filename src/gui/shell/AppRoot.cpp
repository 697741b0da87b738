// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/AppRoot.h"

#include "core/l10n/S.h"
#include "gui/navigation/BasePage.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/shell/AppLogo.h"
#include "gui/shell/ArrivedRunsToast.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/shell/ShortcutsOverlay.h"

#include "core/session/ExamSessionService.h"

#include <QCloseEvent>
#include <QPointer>
#include <QShortcut>

// Builds the main window around one navigator and decides when it may close. The constructor
// attaches the navigator to rootNavigatorKey() before it pushes the first screen, so the key
// already leads to it by then. closeEvent lets a close through when there is no run to keep;
// otherwise it refuses it and starts closeAfterKeepingRun, which asks for a second close once the
// session service has finished. m_closing ties the two together, going from No to KeepingRun to
// Done.
AppRoot::AppRoot(ScreenFactory &factory, QWidget *firstScreen, QWidget *parent)
    : QMainWindow(parent)
    , m_factory(factory)
    , m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("AppRoot"));
    setWindowTitle(S::current().appTitle());
    setWindowIcon(AppLogo::windowIcon(devicePixelRatioF()));
    resize(1280, 800);
    setCentralWidget(m_navigator);
    rootNavigatorKey().attach(m_navigator);
    m_navigator->push(firstScreen ? firstScreen : m_factory.indexpage());
    m_keys.add({QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Slash)}, S::current().key_show_shortcuts(),
               [this] { showShortcuts(); });
    m_keys.install(this, Qt::WindowShortcut);
    new ArrivedRunsToast(this);
}

void AppRoot::showShortcuts()
{
    // The overlay is a child of the window, so a second F1 while one exists finds it and does
    // nothing.
    if (findChild<ShortcutsOverlay *>())
        return;
    QList<ShortcutTable::Entry> entries;
    // A current screen that is not a BasePage adds no entries, and the list then holds the
    // window's own keys alone.
    if (const auto *screen = qobject_cast<const BasePage *>(m_navigator->current())) {
        for (const ShortcutTable *table : screen->shortcutTables())
            entries += table->entries();
    }
    entries += m_keys.entries();
    auto *overlay = new ShortcutsOverlay(entries, this);
    // The screen's keys rest while the overlay is open, so Escape and the arrows reach it.
    QList<QPointer<QShortcut>> resting;
    if (QWidget *screen = m_navigator->current()) {
        for (QShortcut *shortcut : screen->findChildren<QShortcut *>()) {
            // Shortcuts that are already disabled are not recorded, so closing the overlay does
            // not switch them on.
            if (shortcut->isEnabled()) {
                shortcut->setEnabled(false);
                resting.append(shortcut);
            }
        }
    }
    // The screen may be destroyed while the overlay is open; the QPointers then read null and are
    // skipped.
    connect(overlay, &QDialog::finished, this, [resting] {
        for (const QPointer<QShortcut> &shortcut : resting) {
            if (shortcut)
                shortcut->setEnabled(true);
        }
    });
    overlay->open();
}

void AppRoot::closeEvent(QCloseEvent *event)
{
    if (m_closing == Closing::Done || !m_factory.session().hasRunToKeep()) {
        QMainWindow::closeEvent(event);
        if (event->isAccepted())
            emit closed();
        return;
    }
    event->ignore();
    // Further close requests while the run is being kept are refused too, but do not start a
    // second keeping.
    if (m_closing == Closing::No) {
        m_closing = Closing::KeepingRun;
        closeAfterKeepingRun();
    }
}

QCoro::Task<> AppRoot::closeAfterKeepingRun()
{
    // The window can be destroyed during the await, so no member may be touched before this
    // pointer is checked.
    QPointer<AppRoot> self(this);
    QCoro::Task<> keeping = m_factory.session().keepForClose();
    co_await std::move(keeping);
    if (!self)
        co_return;
    m_closing = Closing::Done;
    // Not from within a close under way: that one was refused, and Qt ignores a nested close.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}
