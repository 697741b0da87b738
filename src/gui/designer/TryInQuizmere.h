// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QCoroTask>
#include <QString>

// "Try in Quizmere": the designed exam packed into a file of the designer's own, imported into
// the local library by `quizmere-cli import --overwrite --images-from` (the same import as
// everywhere, its pictures copied from the designer's folder instead of downloaded), then the
// program started on the library.
class TryInQuizmere
{
public:
    TryInQuizmere() = delete;

    struct Outcome
    {
        bool imported = false;
        QString message; // what the import said, or why it did not run
    };

    // startProgram: whether Quizmere is started once the exam is imported.
    static QCoro::Task<Outcome> run(Exam exam, QString pictureFolder, bool startProgram = true);
    // A program of the project: beside this one when installed, in its folder of the build tree
    // when not, else on the PATH. Empty when there is none.
    static QString program(const QString &name);
};
