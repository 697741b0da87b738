// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/WindowPlacement.h"

#include "core/app/Global.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// Stores a window's normal rectangle, maximised flag and screen name as one compact JSON text
// under this key, and works out where the window goes at the next start. restore() chains the
// steps: load() parses and checks the text, desktopScreens() lists what is connected now, and
// place() fits the rectangle to one of those screens. place() touches neither the preferences nor
// the desktop, so it can be run with made-up screens.
const QString WindowPlacement::key = QStringLiteral("windowGeometry");

namespace {

QList<WindowPlacement::Screen> desktopScreens()
{
    QList<WindowPlacement::Screen> screens;
    const QList<QScreen *> all = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    // The primary screen goes first because place() falls back to the first entry; the loop below
    // skips it so that it is not listed twice.
    if (primary)
        screens.append({primary->name(), primary->availableGeometry()});
    for (QScreen *screen : all) {
        if (screen != primary)
            screens.append({screen->name(), screen->availableGeometry()});
    }
    return screens;
}

// The rectangle made no larger than the area and moved inside it.
QRect fitted(QRect rect, const QRect &area)
{
    // The size is cut before the move: with a rectangle wider than the area, the upper bound of
    // the clamp would fall below the lower one, which std::clamp does not allow.
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919, a window 800
    // wide may start at 1919 - 800 + 1 = 1120 at most.
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}

} // namespace

std::optional<WindowPlacement::Saved> WindowPlacement::load()
{
    if (!Global::prefs)
        return std::nullopt;
    const std::optional<QString> stored = Global::prefs->getString(key);
    if (!stored)
        return std::nullopt;
    // Text that is not valid JSON gives an empty object, whose numbers all read as 0; the size
    // check below then rejects it.
    const QJsonObject object = QJsonDocument::fromJson(stored->toUtf8()).object();
    const QRect geometry(object.value(QStringLiteral("x")).toInt(), object.value(QStringLiteral("y")).toInt(),
                         object.value(QStringLiteral("width")).toInt(), object.value(QStringLiteral("height")).toInt());
    if (geometry.width() <= 0 || geometry.height() <= 0)
        return std::nullopt;
    return Saved{geometry, object.value(QStringLiteral("maximized")).toBool(), object.value(QStringLiteral("screen")).toString()};
}

void WindowPlacement::save(const QWidget &window)
{
    if (!Global::prefs)
        return;
    // For a maximised window this is the rectangle it returns to. Saving the maximised one would
    // make the window fill the screen even after it is un-maximised.
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    QJsonObject object;
    object.insert(QStringLiteral("x"), normal.x());
    object.insert(QStringLiteral("y"), normal.y());
    object.insert(QStringLiteral("width"), normal.width());
    object.insert(QStringLiteral("height"), normal.height());
    object.insert(QStringLiteral("maximized"), window.isMaximized());
    object.insert(QStringLiteral("screen"), window.screen() ? window.screen()->name() : QString());
    Global::prefs->setString(key, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QRect WindowPlacement::place(const Saved &saved, const QList<Screen> &screens)
{
    if (screens.isEmpty())
        return saved.geometry;
    // The name alone is not enough: the saved rectangle must also overlap the usable area, since a
    // screen may have been moved or resized under the same name.
    const auto same = std::find_if(screens.cbegin(), screens.cend(), [&](const Screen &screen) {
        return screen.name == saved.screen && screen.available.intersects(saved.geometry);
    });
    if (same != screens.cend())
        return fitted(saved.geometry, same->available);
    // The screen is gone (or the window was off it): centred on the first screen.
    const QRect area = screens.first().available;
    // Only the size matters here, so the old position is dropped. A 1000 x 700 window on a 1920 x
    // 1040 area at the origin ends up at 460, 170.
    QRect rect = fitted(QRect(QPoint(0, 0), saved.geometry.size()), area);
    rect.moveCenter(area.center());
    return rect;
}

bool WindowPlacement::restore(QWidget &window)
{
    const std::optional<Saved> saved = load();
    if (!saved)
        return false;
    // Set even when the window was maximised, so that it has a normal rectangle to return to.
    // Maximising is left to the caller.
    window.setGeometry(place(*saved, desktopScreens()));
    return saved->maximized;
}
