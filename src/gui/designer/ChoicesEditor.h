// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class DesignWorkspace;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The choices of a choice question as a table: the label (given in order, A, B, ..., AA after
// Z), the text and a "Right" check box; buttons add, remove and reorder them.
class ChoicesEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ChoicesEditor(DesignWorkspace &workspace, QWidget *parent = nullptr);

    void showQuestion(int index);
    QTableWidget *table() const { return m_table; }

private:
    void refresh();
    void itemChanged(QTableWidgetItem *item);
    void addChoice();
    void removeChoice();
    void moveChoice(int delta);
    void updateButtons();

    DesignWorkspace &m_workspace;
    int m_index = -1;
    bool m_filling = false;
    QTableWidget *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
};
