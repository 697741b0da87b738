// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/Navigator.h"

#include "gui/navigation/BasePage.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/navigation/NavigatorOverlay.h"

#include <QDebug>
#include <QLayout>

// Keeps the stack of screens as a list whose last entry is the visible one. Pushing and replacing
// put a screen into the list, announce it and then let a page run its entry steps; popping and
// replacing share one removal path that hides, announces and later deletes the old screen. One
// routine shows the top screen and keeps the overlay above it. The list holds guarded pointers, so
// a screen destroyed elsewhere leaves a null entry until the next removal sweeps it out.
Navigator::Navigator(QWidget *parent)
    : QWidget(parent)
    , m_overlay(new NavigatorOverlay(this))
{
    setObjectName(QStringLiteral("navigator"));
    m_overlay->setGeometry(rect());
}

Navigator::~Navigator() = default;

Navigator *Navigator::of(const QWidget *context)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(widget)))
            return navigator;
    }
    return rootNavigatorKey().currentState();
}

void Navigator::push(QWidget *screen)
{
    if (!screen || routeOf(screen) == screen)
        return; // a screen is on the stack at most once
    insertOnTop(screen);
    // Comes last because the entry steps may navigate, which needs the screen to be on the stack
    // already.
    if (auto *page = dynamic_cast<BasePage *>(screen))
        page->enterRoute();
}

void Navigator::pushReplacement(QWidget *screen)
{
    if (!screen || routeOf(screen) == screen)
        return;
    // Read before the insertion, which makes the new screen the current one.
    QWidget *replaced = current();
    insertOnTop(screen);
    if (replaced)
        removeScreen(replaced);
    if (auto *page = dynamic_cast<BasePage *>(screen))
        page->enterRoute();
}

void Navigator::replace(QWidget *replaced, QWidget *screen)
{
    if (!screen || routeOf(screen) == screen)
        return;
    // Also true when both are null on an empty stack; the screen is then simply pushed.
    if (replaced == current()) {
        pushReplacement(screen);
        return;
    }
    const qsizetype index = replaced ? m_screens.indexOf(QPointer<QWidget>(replaced)) : -1;
    if (index < 0) {
        // Ownership was handed over with the call, so a screen that finds no place is deleted
        // here.
        delete screen;
        return;
    }
    screen->setParent(this);
    screen->setGeometry(rect());
    screen->hide();
    // With A, B, C on the stack, replacing A by X gives A, X, B, C, and the removal below leaves
    // X, B, C.
    m_screens.insert(index + 1, QPointer<QWidget>(screen));
    emit screenEntered(screen);
    removeScreen(replaced);
    if (auto *page = dynamic_cast<BasePage *>(screen))
        page->enterRoute();
}

void Navigator::pop()
{
    if (depth() <= 1) {
        qDebug() << "navigator: the last screen is not popped";
        return;
    }
    removeScreen(current());
}

QWidget *Navigator::current() const
{
    return m_screens.isEmpty() ? nullptr : m_screens.last().data();
}

QList<QWidget *> Navigator::screens() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &screen : m_screens)
        result.append(screen.data());
    return result;
}

QWidget *Navigator::routeOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        // Only a direct child of this navigator can be an entry, so the climb goes on until it
        // reaches one, even out of a nested navigator.
        if (w->parentWidget() == this) {
            for (const QPointer<QWidget> &screen : m_screens) {
                if (screen == w)
                    return screen.data();
            }
            return nullptr;
        }
    }
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Covered screens are resized as well, so they fit at once when they come back.
    for (const QPointer<QWidget> &screen : std::as_const(m_screens)) {
        if (screen)
            screen->setGeometry(rect());
    }
    m_overlay->setGeometry(rect());
}

void Navigator::prepare(QWidget *screen)
{
    if (screen->parentWidget() != this)
        screen->setParent(this);
    screen->hide();
    screen->setGeometry(rect());
    // Styling and layout are worked out now, while hidden, instead of at the first showing. The
    // screen is not on the stack yet.
    screen->ensurePolished();
    if (QLayout *layout = screen->layout())
        layout->activate();
}

void Navigator::insertOnTop(QWidget *screen)
{
    if (screen->parentWidget() != this)
        screen->setParent(this);
    screen->setGeometry(rect());
    m_screens.append(QPointer<QWidget>(screen));
    showTop();
    emit screenEntered(screen);
}

void Navigator::removeScreen(QWidget *screen)
{
    m_screens.removeAll(QPointer<QWidget>(screen));
    m_screens.removeAll(QPointer<QWidget>());
    screen->hide();
    // Runs after the entry has left the list, so the screen below becomes the top.
    showTop();
    emit screenRemoved(screen);
    // Deferred, because the call may come from a signal handler of the very screen being removed.
    screen->deleteLater();
}

void Navigator::showTop()
{
    QWidget *top = current();
    for (const QPointer<QWidget> &screen : std::as_const(m_screens)) {
        if (screen && screen != top)
            screen->hide();
    }
    if (top) {
        top->setGeometry(rect());
        top->show();
        top->raise();
        // A screen that already has a focused child keeps it when it is uncovered.
        if (!top->focusWidget())
            top->setFocus();
    }
    // Raising the top screen put it above the overlay, so the overlay is raised after it.
    m_overlay->raise();
}
