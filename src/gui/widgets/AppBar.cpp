// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/AppBar.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

// Lays out a bar as a leading slot, a gap, a stretching title and an action area, and can centre
// the title on the whole bar. The slot and the action area get their own layouts in the
// constructor, which later calls rely on when they add widgets. Changes to either side, and
// resizes, end in placeTitle(), because centring depends on the widths of both sides.
AppBar::AppBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
    , m_leadingSlot(new QWidget(this))
    , m_actions(new QWidget(this))
    , m_title(new QLabel(title, this))
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(barHeight);
    // Without this attribute a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, QStringLiteral("QWidget#appBar { background: @bar; }"
                                      "QLabel#appBarTitle { color: @barText; font-size: $title; font-weight: 500; }"));
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setTextFormat(Qt::PlainText);

    m_row->setContentsMargins(4, 0, 4, 0);
    m_row->setSpacing(0);
    auto *leading = new QHBoxLayout(m_leadingSlot);
    leading->setContentsMargins(0, 0, 0, 0);
    // With no leading button, the margin of 4, these 12 pixels and the gap of 8 start the title 24
    // pixels in.
    m_leadingSlot->setFixedWidth(12);
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    m_row->addWidget(m_leadingSlot);
    m_row->addSpacing(8);
    m_row->addWidget(m_title, 1);
    m_row->addWidget(m_actions);
}

void AppBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString AppBar::title() const
{
    return m_title->text();
}

void AppBar::setCenterTitle(bool centred)
{
    m_centred = centred;
    m_title->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    placeTitle();
}

QToolButton *AppBar::setLeading(char16_t icon, const QString &objectName, const QString &toolTip)
{
    QToolButton *button = makeButton(icon, objectName, toolTip);
    m_leadingSlot->layout()->addWidget(button);
    m_leadingSlot->setFixedWidth(48);
    placeTitle();
    return button;
}

void AppBar::setLeadingWidget(QWidget *widget)
{
    widget->setParent(m_leadingSlot);
    m_leadingSlot->layout()->addWidget(widget);
    m_leadingSlot->setFixedWidth(std::max(48, widget->sizeHint().width()));
    placeTitle();
}

QToolButton *AppBar::addAction(char16_t icon, const QString &objectName, const QString &toolTip)
{
    QToolButton *button = makeButton(icon, objectName, toolTip);
    m_actions->layout()->addWidget(button);
    placeTitle();
    return button;
}

QToolButton *AppBar::makeButton(char16_t icon, const QString &objectName, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    Theme::style(button, Component::barIcon);
    // An icon is drawn in a fixed colour, so it has to be made again when the theme changes. With
    // `button` as the context, this stops when the button is destroyed.
    Theme::follow(button, [button, icon] { button->setIcon(MaterialIcons::icon(icon, Theme::color(ThemeRole::BarText), 24)); });
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void AppBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTitle();
}

// A centred title is centred on the bar, not on the space between the buttons.
void AppBar::placeTitle()
{
    if (!m_centred) {
        m_row->setContentsMargins(4, 0, 4, 0);
        return;
    }
    // The 8 is the gap after the slot. With a 48-pixel slot and three 40-pixel actions the
    // difference is 56 - 120 = -64, so the left margin grows to 68 and the title has 124 pixels on
    // either side.
    const int leadingWidth = m_leadingSlot->width() + 8;
    // The size hint already counts a button just added by addAction(), while width() would lag
    // until the row is laid out again.
    const int actionsWidth = m_actions->sizeHint().width();
    const int difference = leadingWidth - actionsWidth;
    m_row->setContentsMargins(4 + qMax(0, -difference), 0, 4 + qMax(0, difference), 0);
}
