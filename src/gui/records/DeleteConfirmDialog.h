// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>

class AlertDialog;
class QWidget;

// The confirmation before a deletion: "Warning:" with the question and the buttons Cancel and
// Delete. Gives true only when Delete was pressed; Cancel, Escape or closing the dialog give false.
class DeleteConfirmDialog
{
public:
    DeleteConfirmDialog() = delete;

    enum class Subject { Exam, Run };

    // An exam asks "Delete the exam file?" and, on the next line, "Delete the exam history?";
    // a run asks the latter alone.
    static QCoro::Task<bool> ask(QWidget *parent, Subject subject);
    // The dialog itself, not yet opened.
    static AlertDialog *make(QWidget *parent, Subject subject);
};
