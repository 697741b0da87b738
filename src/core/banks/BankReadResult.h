// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/BankQuestionStore.h"

#include <QList>
#include <QString>

// What a bank reader found: the questions it can pack and a note for each question it skipped
// or reduced; or, for a bank it cannot read at all, the error and its line.
struct BankReadResult
{
    BankQuestionStore questions;
    QList<BankNote> notes;
    QString topCategory; // the name below the bank's top category (Moodle XML), if any
    QString error;     // empty when the bank was read
    qint64 errorLine = 0;

    bool ok() const { return error.isEmpty(); }
    static BankReadResult failure(qint64 line, const QString &message)
    {
        BankReadResult result;
        result.error = message;
        result.errorLine = line;
        return result;
    }
};
