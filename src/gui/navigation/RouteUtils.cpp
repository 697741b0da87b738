// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/RouteUtils.h"

#include "gui/navigation/Navigator.h"

#include <QDebug>

namespace {

// Finds the navigator around a widget and passes the push, replacement or pop on to it. Both ways
// of opening a screen go through navigatorFor(), which deletes the screen when no navigator can
// take it over, so the caller must not touch the screen afterwards. A pop has no screen to free
// and is then ignored without a log line.
Navigator *navigatorFor(const QWidget *context, QWidget *screen)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        qDebug() << "navigation without a navigator is ignored";
        delete screen;
    }
    return navigator;
}

} // namespace

void RouteUtils::pushPage(const QWidget *context, QWidget *screen)
{
    if (Navigator *navigator = navigatorFor(context, screen))
        navigator->push(screen);
}

void RouteUtils::pushRePage(const QWidget *context, QWidget *screen)
{
    if (Navigator *navigator = navigatorFor(context, screen))
        navigator->pushReplacement(screen);
}

void RouteUtils::popPage(const QWidget *context)
{
    if (Navigator *navigator = Navigator::of(context))
        navigator->pop();
}
