// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QMap>

// A Material colour swatch: one main shade and its lighter and darker shades (50 to 900).
class ColorSwatch
{
public:
    ColorSwatch(QRgb primary, const QMap<int, QRgb> &shades);

    QColor primary() const { return QColor::fromRgba(m_primary); }
    // The shade of that strength, or the main shade when the swatch has none.
    QColor shade(int strength) const;

private:
    QRgb m_primary;
    QMap<int, QRgb> m_shades;
};
