// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/LoadingWidget.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/BusyDots.h"

#include <QLabel>
#include <QVBoxLayout>

// Stacks the busy dots above a localized text in a box of fixed size and centres that box in the
// widget.
LoadingWidget::LoadingWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("loadingBox"));
    // The margins are added to a content area of 300 by 200, giving a box of 316 by 216.
    box->setFixedSize(300 + 2 * 8, 200 + 2 * 8);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height, which keeps dots and text
    // vertically centred.
    column->addStretch();
    column->addWidget(new BusyDots(ThemeRole::Title, 50, 1200, box), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto *text = new QLabel(S::current().loading(), box);
    text->setObjectName(QStringLiteral("loadingText"));
    Theme::style(text, QStringLiteral("color: @ink; font-size: $small;"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch();

    outer->addWidget(box, 0, Qt::AlignCenter);
}
