// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/authoring/DesignProblem.h"

#include <QFutureWatcher>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class DesignDocument;
class QListWidget;
class QListWidgetItem;

// The problems of the designed exam, found again shortly after every change on a worker over a
// copy of the exam, so typing never waits for them; the notes of a bank that was opened follow.
// Activating a row (click, Enter) goes to its question.
class ChecksPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ChecksPanel(DesignDocument &document, QWidget *parent = nullptr);

    const DesignProblems &problems() const { return m_problems; }
    bool hasErrors() const;
    void setNotes(const QStringList &notes);
    QListWidget *list() const { return m_list; }
    // Runs the checks now and waits for them (packing needs the verdict of the current state).
    void checkNow();

    static QString textOf(const DesignProblem &problem);

signals:
    void problemActivated(const DesignProblem &problem);
    void checked();

private:
    void schedule();
    void start();
    void finished();
    void show();

    DesignDocument &m_document;
    QListWidget *m_list = nullptr;
    QTimer m_delay;
    QFutureWatcher<DesignProblems> m_watcher;
    bool m_again = false;
    DesignProblems m_problems;
    QStringList m_notes;
};
