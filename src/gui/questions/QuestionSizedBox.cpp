// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionSizedBox.h"

// Fixes only the height; the width is left to the layout.
QuestionSizedBox::QuestionSizedBox(int height, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestionSizedBox"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}
