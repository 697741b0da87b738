// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintPalette.h"

// The colours of printed documents: the light look's roles whatever look the screens have,
// since paper is white.
class PrintColors
{
public:
    PrintColors() = delete;

    static PrintPalette palette();
};
