// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

class PrintJob;
class QLabel;
class QProgressBar;
class QPushButton;

// The pages a print job has painted, with Cancel (also Escape). Not modal: the window stays
// usable while a long document is written. Closes itself when the job ends.
class PrintProgressDialog : public QDialog
{
    Q_OBJECT
public:
    PrintProgressDialog(PrintJob *job, QWidget *parent);

    QProgressBar *bar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void reject() override;

private:
    void showProgress(int painted, int count);

    QPointer<PrintJob> m_job;
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
};
