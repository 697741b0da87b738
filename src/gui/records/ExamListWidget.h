// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamList.h"
#include "gui/navigation/BasePage.h"

#include <QCoroTask>

class ExamListPanel;
class QMenu;
class Screens;

// The home screen's Exams tab: every imported exam with its menu (Quick start, Paused sessions,
// History, Delete) and the slide-to-delete action.
class ExamListWidget : public BasePage
{
    Q_OBJECT
public:
    // The menu entries, with their values.
    enum MenuChoice { QuickStart = 0, PausedSessions = 1, History = 2, Delete = 3 };

    explicit ExamListWidget(Screens &screens, QWidget *parent = nullptr);

    ExamListPanel *panel() const { return m_panel; }

    // The login check: without an active login the screen is replaced by the login screen.
    void readCache();
    // The exam menu of a row, opened at `globalPos`.
    QMenu *openMenu(int row, const QPoint &globalPos);
    void choose(int row, MenuChoice choice);
    void chooseExam(const ExamList &exam, MenuChoice choice);

private:
    void buildMenu(QMenu *menu, const QModelIndex &index);
    QCoro::Task<> _quickStart(ExamList row);

    ExamListPanel *m_panel;
};
