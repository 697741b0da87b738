// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintProgressDialog.h"

#include "core/l10n/S.h"
#include "gui/print/PrintJob.h"
#include "gui/widgets/DialogFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Shows how far a print job has got and lets the user stop it. The job's progress signal goes to
// showProgress(), which sets the bar and the text, and its finished signal closes the dialog.
// Cancel and Escape end in reject(), which cancels the job before the dialog closes and, by
// WA_DeleteOnClose, is deleted.
PrintProgressDialog::PrintProgressDialog(PrintJob *job, QWidget *parent)
    : QDialog(parent)
    , m_job(job)
{
    const S &s = S::current();
    setObjectName(QStringLiteral("printProgressDialog"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(s.print_progress_name());
    setAccessibleName(s.print_progress_name());
    QVBoxLayout *column = DialogFrame::build(this, s.print_progress_name(), QStringLiteral("printProgressTitle"),
                                             QStringLiteral("QLabel#printProgressText { font-size: $small; color: @ink; }"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("printProgressText"));
    column->addWidget(m_label);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("printProgressBar"));
    m_bar->setAccessibleName(s.print_progress_name());
    m_bar->setTextVisible(false);
    column->addWidget(m_bar);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_cancel = DialogFrame::button(s.Cancel(), QStringLiteral("cancelButton"), this);
    m_cancel->setAccessibleName(s.Cancel());
    connect(m_cancel, &QPushButton::clicked, this, &PrintProgressDialog::reject);
    row->addWidget(m_cancel);
    column->addLayout(row);
    setMinimumWidth(320);
    // Read from the job once, so that the bar and the text are filled before the next progress
    // signal.
    showProgress(job->pagesPainted(), job->pageCount());
    connect(job, &PrintJob::progress, this, &PrintProgressDialog::showProgress);
    connect(job, &PrintJob::finished, this, &QDialog::close);
}

void PrintProgressDialog::showProgress(int painted, int count)
{
    // Qt shows a busy bar for the range 0 to 0, so a count of 0 gives 0 to 1 instead.
    m_bar->setRange(0, std::max(count, 1));
    m_bar->setValue(painted);
    const QString text = S::current().print_progress(painted, count);
    m_label->setText(text);
    m_bar->setAccessibleDescription(text);
}

void PrintProgressDialog::reject()
{
    // Null once the job has deleted itself. Closing a visible dialog also comes through here, so
    // cancel() can reach a job that has just ended.
    if (m_job)
        m_job->cancel();
    QDialog::reject();
}
