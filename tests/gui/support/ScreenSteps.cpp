// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenSteps.h"

#include "gui/navigation/Navigator.h"

namespace ScreenSteps {

QStringList screenNames(const Navigator *navigator)
{
    QStringList names;
    // A screen without an object name adds an empty string, so list positions still match the
    // stack.
    for (const QWidget *screen : navigator->screens())
        names.append(screen->objectName());
    return names;
}

} // namespace ScreenSteps
