// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class QLabel;
class ScreenFactory;

// The splash screen: the logo and the title; two seconds after it is first shown it replaces
// itself by the home screen when the stored login is active, else by the login screen.
class Indexpage : public BasePage
{
    Q_OBJECT
public:
    static constexpr int checkDelayMs = 2000;

    explicit Indexpage(ScreenFactory &factory, QWidget *parent = nullptr);

protected:
    void initState() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _checkLogin();
    void replaceSplashBy(QWidget *screen);
    void placeContent();

    ScreenFactory &m_factory;
    QLabel *m_logo;
    QLabel *m_title;
};
