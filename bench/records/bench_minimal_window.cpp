// SPDX-License-Identifier: GPL-3.0-or-later
// The reference of bench_startup: a minimal Qt Widgets program that shows one window with a
// label; prints the clock when its first frame is painted (FirstFrameProbe) and quits.
#include "FirstFrameProbe.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    FirstFrameProbe::step("main");
    QApplication app(argc, argv);
    FirstFrameProbe::step("QApplication");
    FirstFrameProbe probe;
    app.installEventFilter(&probe);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("Quizmere")), 0, Qt::AlignCenter);
    window.resize(1280, 800);
    window.show();
    FirstFrameProbe::step("show");
    return QApplication::exec();
}
