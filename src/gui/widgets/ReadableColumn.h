// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Keeps the content of a wide screen to a column of readable width, centred: once the widget
// is wider than `threshold`, its layout's side margins grow so that the content is `column`
// wide. At narrower widths the layout keeps its own margins.
class ReadableColumn : public QObject
{
    Q_OBJECT
public:
    static constexpr int threshold = 1100;
    static constexpr int column = 960;

    // Watches the widget (which has a layout) from now on.
    static void keep(QWidget *widget);

    // The side margins for a width, given the layout's own ones.
    static QMargins marginsFor(int width, const QMargins &own);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReadableColumn(QWidget *widget);

    QMargins m_own;
};
