// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class NavigatorOverlay;

// A stack of full-window screens. Only the top screen is visible; the screens below keep their
// state and come back when the ones above are left. A screen that is popped or replaced is
// taken off the stack at once and deleted later, so QPointers to it become null.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // The navigator that holds `context` (a screen or any widget inside one), else the root
    // navigator, else null.
    static Navigator *of(const QWidget *context);

    // The navigator takes ownership of the screens given to these operations.
    void push(QWidget *screen);
    // Replaces the top screen; the screens below it stay.
    void pushReplacement(QWidget *screen);
    // Puts `screen` in the place of `replaced`, wherever that lies on the stack; the screens
    // above stay on top. Does nothing when `replaced` is not on the stack.
    void replace(QWidget *replaced, QWidget *screen);
    // Pops the top screen. The last screen is never popped: the window would be left empty.
    void pop();
    // Readies a screen that is to be pushed soon, hidden: made a child of the navigator, given
    // its size, styled and laid out, so that pushing it later only shows it.
    void prepare(QWidget *screen);

    QWidget *current() const;
    QList<QWidget *> screens() const; // bottom first
    int depth() const { return static_cast<int>(m_screens.size()); }
    // The screen of the stack that is, or holds, `widget`; null when it is on no stack.
    QWidget *routeOf(const QWidget *widget) const;
    NavigatorOverlay *overlay() const { return m_overlay; }

signals:
    void screenEntered(QWidget *screen);
    // The screen left the stack (popped or replaced); it is deleted after this.
    void screenRemoved(QWidget *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void insertOnTop(QWidget *screen);
    void removeScreen(QWidget *screen);
    void showTop();

    QList<QPointer<QWidget>> m_screens;
    NavigatorOverlay *m_overlay;
};
