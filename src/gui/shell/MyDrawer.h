// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class ScreenFactory;

// The side drawer: the user's name (else e-mail) under a person icon, and the seven entries that
// lead to the program's main screens. An entry pushes its screen; the drawer stays open below.
class MyDrawer : public QWidget
{
    Q_OBJECT
public:
    explicit MyDrawer(ScreenFactory &factory, QWidget *parent = nullptr);

    // The name when it is present and not empty, else the e-mail, else empty.
    static QString headerText();

private:
    QWidget *makeHeader();
    void addEntry(class QVBoxLayout *column, char16_t icon, const QString &title, const QString &objectName,
                  QWidget *(*screen)(ScreenFactory &));

    ScreenFactory &m_factory;
};
