// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Material Icons glyphs of the record lists.
class RecordIcons
{
public:
    // Holds code points from Unicode's private use area, which show as icons only in the icon
    // font; each fits a single char16_t.
    RecordIcons() = delete;

    static constexpr char16_t tab = 0xe8d8;
    static constexpr char16_t pause = 0xe034;
    static constexpr char16_t visibility = 0xe8f4;
    static constexpr char16_t playArrow = 0xe037;
    static constexpr char16_t playCircle = 0xe038;
    static constexpr char16_t arrowForward = 0xe5c8;
    static constexpr char16_t moreVert = 0xe5d4;
    static constexpr char16_t timer = 0xe425;
};
