// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for an author in the designer's kill test: opens the document given, then types
// into the exam's title again and again, saving after every odd step and keeping the working
// state for recovery after every even one, until it is killed. Prints "saved N" or "kept N"
// once each has completed (the title then ends in N).

#include "gui/designer/DesignerWindow.h"
#include "gui/designer/DesignWorkspace.h"
#include "TestScreens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <QCoroTask>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: designer_edit_loop DOCUMENT\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    DesignerWindow window(testSession());
    window.show();
    if (!QCoro::waitFor(window.openFile(path)))
        return 2;
    auto *title = window.findChild<QLineEdit *>(QStringLiteral("examTitle"));
    for (long long step = 1;; ++step) {
        title->setFocus();
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Title %1").arg(step));
        if (step % 2 == 1) {
            if (!window.saveTo(path))
                return 1;
            std::printf("saved %lld\n", step);
        } else {
            window.keepForRecovery();
            std::printf("kept %lld\n", step);
        }
        std::fflush(stdout);
    }
}
