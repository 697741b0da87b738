// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/language/Language.h"
#include "gui/navigation/ScreenFrame.h"

#include "core/l10n/S.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Offers the interface languages as a column of buttons and switches to the one clicked. The
// constructor walks the fixed table of labels and locale names and makes one button from each
// pair, so a new pair there is enough to get a new button. A click hands the pair's locale name to
// the private handler, which loads that locale first and then has the base page put a new home
// screen in this one's place.
const QList<QPair<QString, QString>> &Language::choices()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("Deutsch"), QStringLiteral("de")},
        {QStringLiteral("English"), QStringLiteral("en")},
        {QStringLiteral("日本語"), QStringLiteral("jp")},
        {QStringLiteral("한국어"), QStringLiteral("kr")},
        {QStringLiteral("简体中文"), QStringLiteral("zh_CN")},
        {QStringLiteral("繁體中文"), QStringLiteral("zh_HK")},
    };
    return list;
}

Language::Language(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(QStringLiteral("Language"));
    ScreenFrame frame(this, S::current().txt_memberCenter(), ScreenFrame::Leading::drawer);
    frame.bar()->setCenterTitle(true);
    frame.addHome();
    QVBoxLayout *column = frame.column();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("languageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("languageBody"));
    Theme::style(body, Component::surface);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(16, 20, 16, 16);
    rows->setSpacing(10);
    for (const auto &[label, localeName] : choices()) {
        auto *button = new QPushButton(label, body);
        button->setObjectName(QStringLiteral("language_") + localeName);
        button->setCursor(Qt::PointingHandCursor);
        Theme::style(button, Component::outlinedButton, QStringLiteral("min-height: 44px;"));
        // A plain local copy, because capturing a structured binding in a lambda is not accepted
        // by every compiler.
        const QString name = localeName;
        // With the page as context, the connection ends when the page is destroyed.
        connect(button, &QPushButton::clicked, this, [this, name] { _choose(name); });
        rows->addWidget(button);
    }
    // Takes up the spare height, so the buttons stay together at the top of a tall window.
    rows->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    m_drawerHost = frame.addDrawer();
}

void Language::_choose(const QString &localeName)
{
    // Must come before the home screen is built: a screen reads its texts while it is constructed,
    // as this one does for its title.
    S::load(localeName);
    pushHomepage();
}
