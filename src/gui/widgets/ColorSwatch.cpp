// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ColorSwatch.h"

// Keeps the main shade beside the map as the answer for strengths the map lacks.
ColorSwatch::ColorSwatch(QRgb primary, const QMap<int, QRgb> &shades)
    : m_primary(primary)
    , m_shades(shades)
{
}

QColor ColorSwatch::shade(int strength) const
{
    return QColor::fromRgba(m_shades.value(strength, m_primary));
}
