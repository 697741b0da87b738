// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class BusyDots;
class QPushButton;

// The runner's End dialog: Suspend Exam, Cancel Exam, End Exam and Cancel, one under the
// other. The runner acts on the first three and closes the dialog; Cancel (or Escape) closes it
// without a value. While a save is under way every action is disabled and the dialog stays.
class InterruptedDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InterruptedDialog(QWidget *parent);

    QPushButton *suspendButton() const { return m_suspend; }
    QPushButton *cancelExamButton() const { return m_cancelExam; }
    QPushButton *endExamButton() const { return m_endExam; }
    QPushButton *cancelButton() const { return m_cancel; }

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

public slots:
    void reject() override;

signals:
    void suspendRequested();
    void cancelExamRequested();
    void endExamRequested();

private:
    QPushButton *addButton(const QString &text, const QString &objectName);

    QPushButton *m_suspend;
    QPushButton *m_cancelExam;
    QPushButton *m_endExam;
    QPushButton *m_cancel;
    BusyDots *m_busyDots;
    bool m_busy = false;
};
