// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/BasePage.h"

#include "gui/navigation/Navigator.h"
#include "gui/navigation/RouteUtils.h"
#include "gui/navigation/Screens.h"

// Gives a screen, or a widget inside one, its navigation calls. Pushing and popping go through the
// route helpers, while replacing in place and the two state queries work on the navigator found
// above the widget. The navigator calls back once the screen is on its stack, which runs the
// creation steps a single time.
BasePage::BasePage(Screens &screens, QWidget *parent)
    : QWidget(parent)
    , m_screens(screens)
{
}

void BasePage::pushPage(QWidget *screen)
{
    RouteUtils::pushPage(this, screen);
}

void BasePage::pushRePage(QWidget *screen)
{
    RouteUtils::pushRePage(this, screen);
}

void BasePage::popPage()
{
    RouteUtils::popPage(this);
}

void BasePage::pushHomepage()
{
    pushRePage(m_screens.mainPage(0, std::nullopt));
}

void BasePage::pushLoginpage()
{
    pushRePage(m_screens.loginpage());
}

void BasePage::replaceInPlace(QWidget *screen)
{
    Navigator *navigator = Navigator::of(this);
    QWidget *route = navigator ? navigator->routeOf(this) : nullptr;
    // Without a route nobody would take ownership of the new screen, so it is deleted.
    if (route)
        navigator->replace(route, screen);
    else
        delete screen;
}

bool BasePage::onTop() const
{
    for (const QWidget *widget = this; widget; widget = widget->parentWidget()) {
        // A navigator's direct child may be merely prepared and not on the stack, so being its
        // child is not enough.
        if (auto *navigator = qobject_cast<Navigator *>(widget->parentWidget()))
            return navigator->routeOf(widget) != nullptr && navigator->current() == widget;
    }
    return false;
}

bool BasePage::mounted() const
{
    for (const QWidget *widget = this; widget; widget = widget->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(widget->parentWidget()))
            return navigator->routeOf(widget) != nullptr;
    }
    return false;
}

void BasePage::enterRoute()
{
    if (m_entered)
        return;
    // Set before the steps run, because they may navigate and lead back here.
    m_entered = true;
    initState();
}
