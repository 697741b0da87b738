// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/theme/ThemeLook.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// One picture of the tour: the screen to show as the window's first screen, and what to do
// once it is shown (open the drawer, start a toast, ...).
struct TourStop
{
    QString name;
    std::function<QWidget *()> screen;
    std::function<void(AppRoot &)> prepare = [](AppRoot &) {};
};

template<typename Screen>
Screen *top(AppRoot &root)
{
    return qobject_cast<Screen *>(root.navigator()->current());
}

// The example exam that comes with the program, and the folder of its pictures.
Exam exampleExam();
QString exampleImageDirectory(const Exam &exam);

// A plain screen holding `content`, for pieces that are not screens of their own.
QWidget *pageHolding(QWidget *content);

// Puts a look in use for the stop and returns the screen; the next stop starts in the
// desktop's look again.
QWidget *inLook(ThemeLook look, QWidget *screen);

// The stops of every area. Each area lists its stops in a file of its own (tour_<area>.cpp)
// and registers them with QUIZMERE_TOUR_STOPS(function); the pictures are named by the stops.
class TourRegistry
{
public:
    using Stops = QList<TourStop> (*)();
    static int add(Stops stops);
    static QList<TourStop> stops();
};

#define QUIZMERE_TOUR_STOPS(function) \
    [[maybe_unused]] static const int tourStopsRegistered_##function = TourRegistry::add(&function);
