// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class DrawerHost;
class Screens;

// The language screen: one button per language, each labelled in its own language. A choice
// lasts until the program ends and leads to a new home screen in that language.
class Language : public BasePage
{
    Q_OBJECT
public:
    explicit Language(Screens &screens, QWidget *parent = nullptr);

    // Button label and locale name, in the order shown.
    static const QList<QPair<QString, QString>> &choices();

    DrawerHost *drawerHost() const { return m_drawerHost; }

private:
    void _choose(const QString &localeName);

    DrawerHost *m_drawerHost;
};
