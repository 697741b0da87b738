// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/DropVeil.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

// Paints a veil whose opacity is driven by one animation on a graphics effect. setActive() records
// the wanted state and starts the fade, and the finished handler hides the widget once a fade-out
// has ended. Nothing here sets the geometry, so the owner has to size the veil over its drop area.
DropVeil::DropVeil(QWidget *parent)
    : QWidget(parent)
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_effect, "opacity", this))
{
    setObjectName(QStringLiteral("dropVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_effect->setOpacity(0.0);
    setGraphicsEffect(m_effect);
    m_fade->setDuration(fadeMs);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        // A fade-in ends here too, and the check keeps it on screen.
        if (!m_active)
            hide();
    });
    hide();
}

void DropVeil::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_fade->stop();
    // Starting from the present opacity avoids a jump when the direction changes midway: reversed
    // at 0.4, it runs from 0.4 to 1.0.
    m_fade->setStartValue(m_effect->opacity());
    m_fade->setEndValue(active ? 1.0 : 0.0);
    if (active) {
        show();
        // Puts the veil above siblings that were created or raised after it.
        raise();
    }
    m_fade->start();
}

void DropVeil::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::color(ThemeRole::Scrim, 25));
    const QRectF panel(width() / 2.0 - 90, height() / 2.0 - 90, 180, 180);
    QPainterPath path;
    // Half of the 2 px outline lies outside the path, so the 1 px inset keeps it within the panel.
    path.addRoundedRect(panel.adjusted(1, 1, -1, -1), 24, 24);
    painter.fillPath(path, Theme::color(ThemeRole::Surface, 230));
    painter.setPen(QPen(Theme::color(ThemeRole::Accent), 2));
    painter.drawPath(path);
    painter.setFont(MaterialIcons::font(56));
    painter.setPen(Theme::color(ThemeRole::Accent));
    painter.drawText(panel, Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::download));
}
