// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/MaterialIcons.h"

#include <QDebug>
#include <QFontDatabase>
#include <QPainter>

#include <map>
#include <tuple>

namespace {

constexpr qreal disabledOpacity = 0.38;

} // namespace

// Loads the icon font on first use and draws glyphs from it as pixmaps and icons. The outcome is
// kept in a static, so a failed load is logged once and not tried again, and isAvailable() then
// stays false. Calls need a running QGuiApplication, as the font database does. icon() draws
// through pixmap(), which takes its font from font().
const QString &MaterialIcons::family()
{
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qDebug() << "icon font: cannot load :/fonts/MaterialIcons-Regular.ttf";
            return QString();
        }
        return families.first();
    }();
    return loaded;
}

bool MaterialIcons::isAvailable()
{
    return !family().isEmpty();
}

QFont MaterialIcons::font(int pixelSize)
{
    QFont font;
    if (isAvailable())
        font = QFont(family());
    font.setPixelSize(pixelSize);
    // Without this, Qt could fill in a glyph missing from the font with one from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QPixmap MaterialIcons::pixmap(char16_t codePoint, int size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    // Lets the painter work in logical units: size 24 at ratio 2.0 has 48 x 48 pixels but is still
    // drawn on as 24 x 24.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph(codePoint));
    return pixmap;
}

QIcon MaterialIcons::icon(char16_t codePoint, const QColor &color, int size)
{
    // Drawn once per glyph, colour and size: every page and button of a kind asks for the same
    // few. Icons are made on the UI thread only.
    static std::map<std::tuple<char16_t, QRgb, int>, QIcon> drawn;
    const auto key = std::make_tuple(codePoint, color.rgba(), size);
    if (const auto known = drawn.find(key); known != drawn.end())
        return known->second;
    QIcon icon;
    icon.addPixmap(pixmap(codePoint, size, color, 1.0));
    icon.addPixmap(pixmap(codePoint, size, color, 2.0));
    // On a disabled control the glyph is faded to about a third, whatever its colour: the
    // toolkit's own disabled form keeps a white glyph white.
    QColor faded = color;
    faded.setAlphaF(color.alphaF() * disabledOpacity);
    icon.addPixmap(pixmap(codePoint, size, faded, 1.0), QIcon::Disabled);
    icon.addPixmap(pixmap(codePoint, size, faded, 2.0), QIcon::Disabled);
    drawn.emplace(key, icon);
    return icon;
}
