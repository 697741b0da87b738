// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QVBoxLayout;

// A box with rounded corners in the colour of answer areas, holding a column.
class AnswerAreaBox : public QWidget
{
    Q_OBJECT
public:
    explicit AnswerAreaBox(QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};
