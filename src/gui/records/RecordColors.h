/*
 * Fixed colours that do not follow the theme; green and red come from PassRule, so the rows share
 * its pass and fail colours.
 */
#pragma once

#include "core/scoring/PassRule.h"

#include <QColor>

// Colours of the record rows.
class RecordColors
{
public:
    RecordColors() = delete;

    static inline const QColor green = QColor::fromRgba(PassRule::passColour);
    static inline const QColor red = QColor::fromRgba(PassRule::failColour);
    static inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);
    // The leading byte is the alpha: 0xDD is about 87 % opaque.
    static inline const QColor text = QColor::fromRgba(0xDD000000);
    static inline const QColor icon = QColor::fromRgba(0x8A000000);
    static inline const QColor listBackground = QColor::fromRgba(0xFFF2F2F2);
};
