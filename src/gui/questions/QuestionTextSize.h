// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// The size of the question pages' text (question, choices, answer, explanation) as a percentage
// of its usual size, 80 to 200 in steps of 10; kept in the preferences ("questionTextPercent")
// across starts. Text rows follow a change at once.
class QuestionTextSize : public QObject
{
    Q_OBJECT
public:
    static constexpr int smallest = 80;
    static constexpr int largest = 200;
    static constexpr int usual = 100;
    static constexpr int step = 10;

    static QuestionTextSize &instance();

    // The stored size, usual when none is stored or it is out of range.
    static int percent();
    // Clamps, stores and announces a new size; returns the size in use.
    static int setPercent(int percent);
    static int enlarge() { return setPercent(percent() + step); }
    static int shrink() { return setPercent(percent() - step); }
    static int reset() { return setPercent(usual); }

    // A pixel size of the usual text at the current size.
    static int scaled(int pixelSize);
    // Keeps the widget's font at `pixelSize` scaled by the current size, now and on every change.
    static void follow(QWidget *widget, int pixelSize);

    static const QString key;

signals:
    void changed(int percent);

private:
    QuestionTextSize() = default;
};
