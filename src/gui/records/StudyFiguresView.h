// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/progress/StudyFigures.h"

#include <QWidget>

class QLabel;

// The study figures under the progress chart, as text: finished runs, best score, average of the
// last five, time practised, and whether the last three runs all passed ("Ready" / "Not yet").
class StudyFiguresView : public QWidget
{
    Q_OBJECT
public:
    explicit StudyFiguresView(QWidget *parent = nullptr);

    // `exam` names the exam the figures are of in a heading (none: no heading).
    void setFigures(const StudyFigures &figures, const QString &exam = {});
    // The figures as they read, one "label: value" each, in the order shown.
    QStringList lines() const;
    // The heading, empty when none is shown.
    QString heading() const;

private:
    QLabel *m_heading;
    QList<QLabel *> m_labels;
};
