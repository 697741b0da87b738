// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

// A modal message with a title, a text and text buttons at the bottom right; each button
// finishes the dialog with its own result code. Open it with AwaitableDialog::open():
//
//     auto *dialog = new AlertDialog(S::current().warning(), S::current().delete_the_exam_flie(), this);
//     dialog->setObjectName("deleteExamDialog");
//     dialog->addAction(S::current().Cancel(), "cancelButton", QDialog::Rejected);
//     dialog->addAction(S::current().delete_(), "deleteButton", QDialog::Accepted);
//     const int result = co_await AwaitableDialog::open(dialog);
//
// The dialog deletes itself once closed. Escape or closing the window gives QDialog::Rejected.
class AlertDialog : public QDialog
{
    Q_OBJECT
public:
    AlertDialog(const QString &title, const QString &text, QWidget *parent = nullptr);

    QPushButton *addAction(const QString &text, const QString &objectName, int result);

private:
    QLabel *m_title;
    QLabel *m_text;
    QHBoxLayout *m_actions;
};
