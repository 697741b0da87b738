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

    void setFigures(const StudyFigures &figures);
    // The figures as they read, one "label: value" each, in the order shown.
    QStringList lines() const;

private:
    QList<QLabel *> m_labels;
};
