// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

class Screens;

// Stands in for a screen that is not built yet: its title, a note, and a way back.
class PlaceholderPage : public BasePage
{
    Q_OBJECT
public:
    // `screenName` becomes the object name, so tests can tell which screen was opened.
    PlaceholderPage(Screens &screens, const QString &screenName, const QString &title, QWidget *parent = nullptr);

protected:
    void initState() override;

private:
    class QToolButton *m_back = nullptr;
};
