// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/BasePage.h"

// A screen built before what it shows is ready, so that its widgets are made while the program
// waits (the runner of a stored run, while its copy is decoded): prepared hidden on the
// navigator, begun once the content is ready, then pushed.
class PreparedScreen : public BasePage
{
    Q_OBJECT
public:
    using BasePage::BasePage;

    // Shows the content, now ready.
    virtual void begin() = 0;
};
