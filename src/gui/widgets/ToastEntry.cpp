// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ToastEntry.h"

#include "gui/theme/Theme.h"


#include <QAccessible>

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

// Places, fades and announces a message card. setMessage fills the label, fits the card to the
// text and alerts screen readers; setShowing runs the single animation on the opacity effect. The
// entry starts at opacity 0, so a message stays unseen until setShowing(true).
constexpr int sideFree = 40;

} // namespace

ToastEntry::ToastEntry(QWidget *parent)
    : QWidget(parent)
    , m_card(new QLabel(this))
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_effect, "opacity", this))
{
    setObjectName(QStringLiteral("toastEntry"));
    // Opacity 0 does not hide a widget from the mouse; this lets clicks through to what lies
    // underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_card->setObjectName(QStringLiteral("toastMessage"));
    m_card->setWordWrap(true);
    m_card->setAlignment(Qt::AlignCenter);
    Theme::style(m_card, QStringLiteral("QLabel#toastMessage { background: @shadow(50); color: @barText;"
                                        " font-size: $small; padding: 10px 20px; border-radius: 4px; }"));
    // A widget holds one graphics effect at a time, so the shadow goes on the card and the opacity
    // on the entry.
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(Theme::color(ThemeRole::Shadow, 40));
    m_card->setGraphicsEffect(shadow);
    m_effect->setOpacity(0.0);
    setGraphicsEffect(m_effect);
}

void ToastEntry::setMessage(const QString &message)
{
    m_card->setText(message);
    placeCard();
    // Screen readers announce the toast as an alert.
    setAccessibleName(message);
    m_card->setAccessibleName(message);
    QAccessibleEvent announcement(m_card, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
}

QString ToastEntry::message() const
{
    return m_card->text();
}

void ToastEntry::setShowing(bool showing)
{
    m_fade->stop();
    m_fade->setDuration(showing ? 100 : 400);
    // Starts from the opacity reached, so a fade cut short does not jump: at 0.6 it goes from 0.6
    // to 0.
    m_fade->setStartValue(m_effect->opacity());
    m_fade->setEndValue(showing ? 1.0 : 0.0);
    m_fade->start();
}

qreal ToastEntry::opacity() const
{
    return m_effect->opacity();
}

QRect ToastEntry::cardGeometry() const
{
    return m_card->geometry();
}

void ToastEntry::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void ToastEntry::placeCard()
{
    // An entry 300 wide leaves 220 for the card; below 80 nothing is left, not a negative width.
    const int available = qMax(0, width() - 2 * sideFree);
    const int cardWidth = qMin(m_card->sizeHint().width(), available);
    const int cardHeight = m_card->heightForWidth(cardWidth) > 0 ? m_card->heightForWidth(cardWidth)
                                                                  : m_card->sizeHint().height();
    // In an entry of 400 by 600, a card 200 wide sits at x 100, y 450.
    m_card->setGeometry((width() - cardWidth) / 2, height() * 3 / 4, cardWidth, cardHeight);
}
