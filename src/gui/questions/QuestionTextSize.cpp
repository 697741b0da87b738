// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionTextSize.h"

#include "core/app/Global.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Stores the text size in the preferences and announces changes through one process-wide object.
// percent() reads the preference on every call, so setPercent must store before it emits: the
// widgets registered by follow read the new size back through scaled().
const QString QuestionTextSize::key = QStringLiteral("questionTextPercent");

QuestionTextSize &QuestionTextSize::instance()
{
    static QuestionTextSize *size = new QuestionTextSize; // lives as long as the process
    return *size;
}

int QuestionTextSize::percent()
{
    if (!Global::prefs)
        return usual;
    bool ok = false;
    const int stored = Global::prefs->getString(key).value_or(QString()).toInt(&ok);
    if (!ok || stored < smallest || stored > largest)
        return usual;
    return stored;
}

int QuestionTextSize::setPercent(int percent)
{
    const int clamped = std::clamp(percent, smallest, largest);
    // At 200, enlarge asks for 210, which is clamped to 200, so nothing is stored or announced.
    if (clamped == QuestionTextSize::percent())
        return clamped;
    if (Global::prefs)
        Global::prefs->setString(key, QString::number(clamped));
    emit instance().changed(clamped);
    return clamped;
}

int QuestionTextSize::scaled(int pixelSize)
{
    // Rounds to the nearest pixel: 15 at 110 percent is 16.5 and becomes 17.
    return int(std::lround(pixelSize * percent() / 100.0));
}

void QuestionTextSize::follow(QWidget *widget, int pixelSize)
{
    QFont font = widget->font();
    font.setPixelSize(scaled(pixelSize));
    widget->setFont(font);
    QPointer<QWidget> target(widget);
    // With the widget as context the connection ends when it is destroyed. Each call adds another
    // connection, so call follow once per widget.
    connect(&instance(), &QuestionTextSize::changed, widget, [target, pixelSize] {
        if (!target)
            return;
        QFont resized = target->font();
        resized.setPixelSize(scaled(pixelSize));
        target->setFont(resized);
        // Only a widget that already has a minimum height gets a new one, fitted to a line of the
        // resized font.
        if (target->minimumHeight() > 0)
            target->setMinimumHeight(target->fontMetrics().height());
    });
}
