// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"
#include "gui/theme/ThemeLook.h"

class QButtonGroup;
class QRadioButton;
class Screens;

// The appearance screen: the look of the program (System, Light, Dark, High contrast), one
// radio button each. A choice is stored and recolours every open screen at once.
class AppearancePage : public BasePage
{
    Q_OBJECT
public:
    explicit AppearancePage(Screens &screens, QWidget *parent = nullptr);

    QRadioButton *choice(ThemeLook look) const;
    static QString label(ThemeLook look);

private:
    QButtonGroup *m_group;
};
