/*
 * Sets the application-wide look in one call: the style first, then a palette that starts from
 * that style, then the default font and the icon font.
 */
#include "gui/shell/AppTheme.h"

#include "gui/widgets/AxoColors.h"
#include "gui/widgets/MaterialIcons.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void AppTheme::apply(QApplication &application)
{
    // The factory returns null for a style it cannot make; the current style then stays.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);

    // Read after setStyle, so that the roles not set below come from the style now in force.
    QPalette palette = application.style()->standardPalette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, QColor(0xF5, 0xF5, 0xF5));
    palette.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::Text, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::ButtonText, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::Highlight, AxoColors::primaryColor);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, AxoColors::primaryColor);
    application.setPalette(palette);

    // Latin text in the usual sans serif; Han, kana and Hangul fall through to Noto CJK.
    QFont font(QStringLiteral("Noto Sans"));
    // The order is the fallback order: a glyph missing from one family is looked for in the next.
    // Han characters shared by the three CJK families therefore come from the SC one where it is
    // installed.
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK KR")});
    font.setPixelSize(14);
    application.setFont(font);

    MaterialIcons::isAvailable(); // loads the icon font once, before the first screen
}
