// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class Screens;
class ShortcutTable;

// Base of every screen and of the widgets that navigate from inside one. A screen is "still
// shown" while it is on the navigator's stack (covered or not); once popped or replaced it is
// deleted, so coroutines keep a QPointer to their screen and return when it turns null.
// `screens` is what the screen may open and the services it uses, from the composition root.
class BasePage : public QWidget
{
    Q_OBJECT
public:
    explicit BasePage(Screens &screens, QWidget *parent = nullptr);

    Screens &screens() const { return m_screens; }

    void pushPage(QWidget *screen);
    void pushRePage(QWidget *screen);
    void popPage();
    // Replaces this screen by a new home screen on its first tab, without a filter.
    void pushHomepage();
    // Replaces this screen by the login screen.
    void pushLoginpage();
    // Puts `screen` in the place of the screen that holds this widget, wherever that lies on
    // the stack: the screens above it stay on top with their dialogs.
    void replaceInPlace(QWidget *screen);

    // Whether the screen that holds this widget is on a navigator's stack.
    bool mounted() const;
    // Whether the screen that holds this widget is the top-most screen of its navigator.
    bool onTop() const;

    // Called by the navigator once, right after the screen was put on the stack.
    void enterRoute();

    // The tables the screen's keys are bound with, for the shortcuts overlay.
    virtual QList<const ShortcutTable *> shortcutTables() const { return {}; }

protected:
    // The screen's creation steps that need it to be on the stack (it may navigate here).
    virtual void initState() {}

private:
    Screens &m_screens;
    bool m_entered = false;
};
