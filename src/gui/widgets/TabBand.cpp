// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/TabBand.h"

#include "gui/theme/TextSize.h"
#include "gui/theme/Theme.h"


#include <QKeyEvent>
#include <QPainter>

// Draws a band of equally wide tabs on top of QTabBar, which keeps the tabs and the current index.
// The constructor sets up the bar and fills it from the titles; the size hints then divide the
// widget's width among the tabs, and painting and key handling both go by the base's current
// index. The colours are kept as roles and looked up in the theme at each paint.
TabBand::TabBand(const QStringList &titles, ThemeRole band, ThemeRole indicator, QWidget *parent)
    : QTabBar(parent)
    , m_titles(titles)
    , m_band(band)
    , m_indicator(indicator)
{
    setObjectName(QStringLiteral("tabBand"));
    setFixedHeight(bandHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setExpanding(true);
    setDrawBase(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    QFont labelFont = font();
    labelFont.setPixelSize(TextSizes::pixels(TextSize::Body));
    labelFont.setWeight(QFont::Medium);
    setFont(labelFont);
    for (const QString &title : titles)
        addTab(title);
}

QSize TabBand::tabSizeHint(int) const
{
    // With no tabs the divisor is still 1. A band 400 wide with 3 tabs asks for 133 each.
    const int tabs = qMax(1, count());
    return QSize(qMax(1, width() / tabs), bandHeight);
}

QSize TabBand::minimumTabSizeHint(int index) const
{
    // One pixel, so that long titles do not force a minimum width on the band.
    return QSize(1, tabSizeHint(index).height());
}

void TabBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(m_band));
    painter.setPen(Theme::color(ThemeRole::Ink));
    for (int i = 0; i < count(); ++i)
        painter.drawText(tabRect(i), Qt::AlignCenter, tabText(i));
    const QRect current = tabRect(currentIndex());
    // Without a current tab the rectangle is invalid, and neither line nor frame is drawn.
    if (current.isValid()) {
        const QColor indicator = Theme::color(m_indicator);
        painter.fillRect(QRect(current.left(), bandHeight - indicatorWeight, current.width(), indicatorWeight), indicator);
        if (hasFocus()) {
            // The keyboard focus: a dotted frame around the current tab.
            QPen focusPen(indicator.darker(140), 1, Qt::DotLine);
            painter.setPen(focusPen);
            // A one pixel pen draws its right and bottom edges one pixel beyond the rectangle, so
            // 4 there leaves the same 3 free pixels as at the left.
            painter.drawRect(current.adjusted(3, 3, -4, -4 - indicatorWeight));
        }
    }
}

void TabBand::keyPressEvent(QKeyEvent *event)
{
    // The tabs do not wrap around at either end.
    if (event->key() == Qt::Key_Left && currentIndex() > 0)
        setCurrentIndex(currentIndex() - 1);
    else if (event->key() == Qt::Key_Right && currentIndex() + 1 < count())
        setCurrentIndex(currentIndex() + 1);
    else if (event->key() == Qt::Key_Home)
        setCurrentIndex(0);
    else if (event->key() == Qt::Key_End)
        setCurrentIndex(count() - 1);
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        event->accept();
    else
        QTabBar::keyPressEvent(event);
}
