#pragma once

#include <QMainWindow>

// The one main window of the program.
class AppRoot : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppRoot(QWidget *parent = nullptr);
};
