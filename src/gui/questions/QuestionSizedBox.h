// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// An empty vertical gap of a fixed height between the sections of a question page.
class QuestionSizedBox : public QWidget
{
    Q_OBJECT
public:
    explicit QuestionSizedBox(int height, QWidget *parent = nullptr);
};
