// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/AxoColors.h"

// Defines the colour constants as 0xAARRGGBB values, built with fromRgba() so that the alpha byte
// counts; here it is FF, fully opaque. They are initialised at program start, so static objects in
// other source files must not read them while being constructed. The swatch's main shade equals
// its 500 entry, so primary(), shade(500) and a strength not in the map, such as 550, give the
// same green.
const ColorSwatch AxoColors::primarySwatch(0xFF4CAF50,
                                           {{50, 0xFFE8F5E9},
                                            {100, 0xFFC8E6C9},
                                            {200, 0xFFA5D6A7},
                                            {300, 0xFF81C784},
                                            {400, 0xFF66BB6A},
                                            {500, 0xFF4CAF50},
                                            {600, 0xFF43A047},
                                            {700, 0xFF388E3C},
                                            {800, 0xFF2E7D32},
                                            {900, 0xFF1B5E20}});
const QColor AxoColors::secondSwatch = QColor::fromRgba(0xFF81C784);
const QColor AxoColors::primaryColor = QColor::fromRgba(0xFF068B0D);
const QColor AxoColors::SelectOptionSelected = QColor::fromRgba(0xFFE0E0E0);
const QColor AxoColors::SelectOptionBackground = QColor::fromRgba(0xFFEEEEEE);
const QColor AxoColors::SelectOptionIsCorrect = QColor::fromRgba(0xFFA5D6A7);
const QColor AxoColors::SelectOptionIsWrong = QColor::fromRgba(0xFFEF9A9A);
const QColor AxoColors::AnswerAreaBackground = QColor::fromRgba(0xFFBBDEFB);
// Same value as the swatch's main shade but written out separately, so changing one leaves the
// other as it is.
const QColor AxoColors::titleGreen = QColor::fromRgba(0xFF4CAF50);
const QColor AxoColors::tabBand = QColor::fromRgba(0xFFE6FACC);
const QColor AxoColors::drawerHeader = QColor::fromRgba(0xFF9E9E9E);
