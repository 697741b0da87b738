// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's logo as drawn for the splash screen and the window icon, 100 and 200 pixels wide.
namespace AppLogo {

// The drawing `pixels` wide (100 or 200), decoded once. Read as PNG outright: letting the image reader guess
// the format would load every image plugin (and libjpeg with them) before the first frame.
QPixmap drawing(int pixels);
// The window's icon: the drawing the splash screen shows at this density, decoded once for both.
// (Desktops take larger sizes from the icon theme the package installs.)
QIcon windowIcon(qreal devicePixelRatio);

} // namespace AppLogo
