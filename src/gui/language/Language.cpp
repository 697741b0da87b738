// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/language/Language.h"

#include "core/l10n/S.h"
#include "gui/shell/DrawerHost.h"
#include "gui/shell/MyDrawer.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid. The second text of each pair goes unchanged to S::load and also ends the object
// name of its button: "jp" gives language_jp. Changing a code here therefore changes both.
const QList<QPair<QString, QString>> &Language::choices()
{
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

Language::Language(QWidget *parent)
    : BasePage(parent)
{
    setObjectName(QStringLiteral("Language"));
    // A subclass of QWidget paints the background of its style sheet only with this attribute;
    // without it the rule below would have no effect on the page itself.
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, QStringLiteral("Language { background: @surface; }"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new AppBar(S::current().txt_memberCenter(), this);
    bar->setCenterTitle(true);
    QToolButton *menu = bar->setLeading(MaterialIcons::menu, QStringLiteral("drawerButton"), S::current().tooltip_open_menu());
    QToolButton *home = bar->addAction(MaterialIcons::home, QStringLiteral("homeButton"), S::current().tooltip_home());
    connect(home, &QToolButton::clicked, this, &BasePage::pushHomepage);
    column->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("languageScroll"));
    // Lets the body grow to the size of the viewport, which gives the stretch at its end some
    // height to take up.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("languageBody"));
    Theme::style(body, QStringLiteral(
        "QWidget#languageBody { background: @surface; }"
        "QPushButton { border: 1px solid @outlineStrong; border-radius: 4px; background: @surface; color: @accent;"
        " font-size: 16px; min-height: 44px; padding: 0 16px; }"
        "QPushButton:hover { background: @accentHoverSoft; }"
        "QPushButton:pressed { background: @accentPressed; }"
        "QPushButton:focus { border: 2px solid @accent; }"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(16, 20, 16, 16);
    rows->setSpacing(10);
    for (const auto &[label, localeName] : choices()) {
        auto *button = new QPushButton(label, body);
        button->setObjectName(QStringLiteral("language_") + localeName);
        button->setCursor(Qt::PointingHandCursor);
        // A copy for the lambda, which runs long after the loop: a name from a structured binding
        // cannot be captured before C++20.
        const QString name = localeName;
        connect(button, &QPushButton::clicked, this, [this, name] { _choose(name); });
        rows->addWidget(button);
    }
    // Takes the height left over, so the buttons stay together at the top with their spacing of
    // 10.
    rows->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    m_drawerHost = new DrawerHost(new MyDrawer, this);
    // Connected only here, although the menu button exists since the bar was built, because
    // m_drawerHost has no value before the line above.
    connect(menu, &QToolButton::clicked, m_drawerHost, &DrawerHost::open);
}

// The language is loaded before the home screen is pushed, since screens such as this one read
// their texts from S::current() while they are being built. Texts already put into widgets here
// stay as they are.
void Language::_choose(const QString &localeName)
{
    S::load(localeName);
    pushHomepage();
}
