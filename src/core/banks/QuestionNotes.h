// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/HtmlText.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A part of a question, named only when a note needs it: "question text", "answer 2".
struct QuestionPart
{
    const char *kind;
    qsizetype number = 0;

    QString name() const
    {
        const QString text = QString::fromLatin1(kind);
        return number > 0 ? text + u' ' + QString::number(number) : text;
    }
};

// The notes of the question being read, held until it is known whether the question is packed:
// a packed question keeps them all, a skipped one only the reason it was skipped.
class QuestionNotes
{
public:
    void start(const QString &where);
    void add(const QString &text); // each text once
    // What reducing the part's HTML dropped: tags by name, links with their text and address.
    void noteReduced(const QuestionPart &part, const HtmlText::Reduced &reduced);
    // TeX kept as written: \( \), \[ \], $$ $$.
    void noteTex(const QuestionPart &part, const QString &text);

    void keep(QList<BankNote> &notes);
    void skip(QList<BankNote> &notes, const QString &reason);

private:
    QString m_where;
    QStringList m_texts;
    // Every text kept so far: a bank repeats its notes, and each repeat shares the one string.
    QSet<QString> m_kept;
};
