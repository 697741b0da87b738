// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/Indexpage.h"

#include "core/app/AccountSession.h"
#include "core/l10n/S.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppLogo.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/TextSize.h"
#include "gui/theme/Theme.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QtMath>

namespace {

constexpr int logoSize = 100;
constexpr int logoBottomGap = 350;
constexpr int titleBottomGap = 300;

} // namespace

Indexpage::Indexpage(ScreenFactory &factory, QWidget *parent)
    : BasePage(factory, parent)
    , m_factory(factory)
    , m_logo(new QLabel(this))
    , m_title(new QLabel(S::current().appTitle(), this))
{
    setObjectName(QStringLiteral("Indexpage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);

    m_logo->setObjectName(QStringLiteral("splashLogo"));
    // The logo comes drawn at its shown size (and twice that for dense screens): decoding and
    // scaling the large one would hold back the first frame.
    const qreal ratio = devicePixelRatioF();
    QPixmap logo = AppLogo::drawing(ratio > 1.0 ? 200 : 100);
    logo.setDevicePixelRatio(1.0);
    const QSize shown = QSize(logoSize, logoSize) * ratio;
    if (logo.size() != shown)
        logo = logo.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(ratio);
    m_logo->setPixmap(logo);
    m_logo->setFixedSize(logoSize, logoSize);
    m_logo->setAlignment(Qt::AlignCenter);

    m_title->setObjectName(QStringLiteral("splashTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(TextSizes::pixels(TextSize::Heading));
    m_title->setFont(titleFont);
    Theme::style(m_title, QStringLiteral("color: @title;"));
}

void Indexpage::initState()
{
    QTimer::singleShot(checkDelayMs, this, &Indexpage::_checkLogin);
}

void Indexpage::_checkLogin()
{
    if (!mounted())
        return;
    if (AccountSession::renew(Timestamp::now()))
        replaceSplashBy(m_factory.mainPage(0, std::nullopt));
    else
        replaceSplashBy(m_factory.loginpage());
}

// In the splash screen's own place: an exam file opened at start may have put its import screen
// above it, and that one stays on top with its dialogs.
void Indexpage::replaceSplashBy(QWidget *screen)
{
    replaceInPlace(screen);
}

void Indexpage::resizeEvent(QResizeEvent *event)
{
    BasePage::resizeEvent(event);
    placeContent();
}

void Indexpage::placeContent()
{
    m_logo->move((width() - logoSize) / 2, height() - logoBottomGap - logoSize);
    const int titleHeight = qCeil(QFontMetricsF(m_title->font()).height() * 1.2);
    const int titleWidth = qMin(width(), m_title->sizeHint().width() + 16);
    m_title->setGeometry((width() - titleWidth) / 2, height() - titleBottomGap - titleHeight, titleWidth,
                         titleHeight);
}
