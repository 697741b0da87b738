// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/PlaceholderPage.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"

#include "gui/navigation/Navigator.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Builds a page from an app bar with a Back button and a note made from the title. The constructor
// makes and connects the button; initState() later decides from the navigator's depth whether it
// shows.
PlaceholderPage::PlaceholderPage(Screens &screens, const QString &screenName, const QString &title, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(screenName);
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new AppBar(title, this);
    m_back = bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"), S::current().tooltip_back());
    connect(m_back, &QToolButton::clicked, this, &BasePage::popPage);
    column->addWidget(bar);
    auto *note = new QLabel(QStringLiteral("%1 is not available yet.").arg(title), this);
    note->setObjectName(QStringLiteral("placeholderNote"));
    note->setAlignment(Qt::AlignCenter);
    Theme::style(note, Component::secondaryText);
    // The stretch of 1 gives the note the spare height below the bar, so its text is centred
    // there.
    column->addWidget(note, 1);
}

// The bottom screen has nowhere to go back to.
void PlaceholderPage::initState()
{
    const Navigator *navigator = Navigator::of(this);
    // At depth 2 the button shows, at depth 1 it does not; without a navigator it is hidden too.
    m_back->setVisible(navigator && navigator->depth() > 1);
}
