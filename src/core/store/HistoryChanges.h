// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Tells this process's listeners that runs were stored or removed through ExamRepository (a
// run's save, a deletion from a list), after the change is in the library.
class HistoryChanges : public QObject
{
    Q_OBJECT
public:
    static HistoryChanges &instance();

signals:
    void changed();

private:
    HistoryChanges() = default;
};
