// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appearance/AppearancePage.h"
#include "gui/navigation/ScreenFrame.h"

#include "core/l10n/S.h"
#include "gui/theme/AppTheme.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Shows one radio button per look and applies the one that becomes checked. The enum value of a
// look is its button's id in the group, which ties the parts together: the constructor adds the
// buttons under it, choice() finds them by it, and the toggle handler casts it back for AppTheme.
// The current look is checked before the handler is connected, so opening the page does not set
// the look again.
AppearancePage::AppearancePage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("AppearancePage"));
    const S &s = S::current();
    const ScreenFrame frame(this, s.appearance(), ScreenFrame::Leading::back);
    QVBoxLayout *column = frame.column();

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("appearanceBody"));
    Theme::style(body, QStringLiteral("QWidget#appearanceBody { background: @surface; }"
                                      "QLabel { color: @mutedText; font-size: $label; }"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(24, 20, 24, 16);
    rows->setSpacing(6);
    auto *heading = new QLabel(s.appearance_theme(), body);
    heading->setObjectName(QStringLiteral("appearanceHeading"));
    rows->addWidget(heading);

    const ThemeLook current = AppTheme::look();
    for (ThemeLook look : ThemeLooks::all) {
        auto *button = new QRadioButton(label(look), body);
        button->setObjectName(QStringLiteral("look_") + ThemeLooks::key(look));
        button->setAccessibleName(label(look));
        button->setCursor(Qt::PointingHandCursor);
        Theme::style(button, Component::optionRow, QStringLiteral("min-height: 40px; padding: 0 8px;"));
        button->setChecked(look == current);
        m_group->addButton(button, static_cast<int>(look));
        rows->addWidget(button);
    }
    // Arrow keys, Space, a click and the accessible action all check a button; the choice
    // follows the checked state.
    connect(m_group, &QButtonGroup::idToggled, this, [](int id, bool checked) {
        // A change in the group toggles two buttons, the one left and the one chosen. Going from
        // Light to Dark reports Light unchecked and Dark checked; only the second sets the look.
        if (checked)
            AppTheme::setLook(static_cast<ThemeLook>(id));
    });
    rows->addStretch();
    column->addWidget(body, 1);
}

// Null when the group has no button for the look, since the cast passes a null pointer through.
QRadioButton *AppearancePage::choice(ThemeLook look) const
{
    return qobject_cast<QRadioButton *>(m_group->button(static_cast<int>(look)));
}

// Serves as both the visible text and the accessible name. The switch has no default, so a
// compiler can warn about a look added without a text; a value outside the enum gives an empty
// string.
QString AppearancePage::label(ThemeLook look)
{
    const S &s = S::current();
    switch (look) {
    case ThemeLook::System:
        return s.appearance_system();
    case ThemeLook::Light:
        return s.appearance_light();
    case ThemeLook::Dark:
        return s.appearance_dark();
    case ThemeLook::HighContrast:
        return s.appearance_high_contrast();
    }
    return QString();
}
