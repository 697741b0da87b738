// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Well-formed UTF-8 as Unicode defines it (no overlong forms, no surrogates, nothing above
// U+10FFFF): the same rule the JSON parser applies to the bytes of its strings.
class StrictUtf8
{
public:
    StrictUtf8() = delete;

    static bool isValid(const char *data, qsizetype size);
};
