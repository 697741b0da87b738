#include "gui/shell/AppRoot.h"

#include <QLabel>

AppRoot::AppRoot(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AppRoot"));
    setWindowTitle(QStringLiteral("Quizmere"));
    resize(1280, 800);
    auto *label = new QLabel(QStringLiteral("Quizmere"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}
