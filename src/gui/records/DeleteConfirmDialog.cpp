// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/DeleteConfirmDialog.h"

#include "core/l10n/S.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AlertDialog.h"

#include <QPushButton>

// Builds the delete confirmation and turns its result into a yes or no. make() only assembles the
// dialog, with a text that depends on the subject, while ask() opens what make() returns and waits
// for the answer as a coroutine, so its caller has to await the task to learn it.
AlertDialog *DeleteConfirmDialog::make(QWidget *parent, Subject subject)
{
    const S &s = S::current();
    const QString text = subject == Subject::Exam
        ? s.delete_the_exam_flie() + QLatin1Char('\n') + s.delete_the_exam_history()
        : s.delete_the_exam_history();
    auto *dialog = new AlertDialog(s.warning(), text, parent);
    dialog->setObjectName(QStringLiteral("deleteConfirmDialog"));
    dialog->setAccessibleName(s.warning());
    dialog->addAction(s.Cancel(), QStringLiteral("cancelButton"), QDialog::Rejected);
    QPushButton *confirm = dialog->addAction(s.delete_(), QStringLiteral("deleteButton"), QDialog::Accepted);
    Theme::style(confirm, Component::dialogAction, QStringLiteral("color: @danger;"));
    return dialog;
}

QCoro::Task<bool> DeleteConfirmDialog::ask(QWidget *parent, Subject subject)
{
    AlertDialog *dialog = make(parent, subject);
    // The coroutine is suspended here; afterwards only the result is used, neither the dialog nor
    // the parent.
    const int result = co_await AwaitableDialog::open(dialog);
    co_return result == QDialog::Accepted;
}
