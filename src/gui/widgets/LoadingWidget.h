// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The waiting panel: a busy ring and "Loading......", centred in the space it gets.
class LoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingWidget(QWidget *parent = nullptr);
};
