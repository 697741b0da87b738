// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class Navigator;

// Steps the screen tests of several areas share.
namespace ScreenSteps {

// The object names of the navigator's screens, bottom first.
QStringList screenNames(const Navigator *navigator);

} // namespace ScreenSteps
