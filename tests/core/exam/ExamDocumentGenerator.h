// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

// Random exam documents: mostly of the right shape, with values of a wrong type now and then,
// repeated and unknown keys, white space, escapes and numbers at the edges of their ranges.
class ExamDocumentGenerator
{
public:
    explicit ExamDocumentGenerator(quint32 seed)
        : m_random(seed)
    {
    }

    QByteArray exam() { return record(Record::Exam, 0); }

private:
    enum class Kind { Text, Integer, Real, Bool, Any, TextList, List, Object };
    enum class Record { Exam, Question, Choice, Image, Coordinate };
    struct Field
    {
        const char *key;
        Kind kind;
        Record record = Record::Exam; // the entries of a List, or an Object
    };

    static QList<Field> fields(Record record);

    bool chance(int percent) { return int(m_random.bounded(100)) < percent; }
    template<typename T>
    const T &pick(const QList<T> &from)
    {
        return from.at(qsizetype(m_random.bounded(quint32(from.size()))));
    }

    QByteArray space();
    QByteArray string();
    QByteArray number(bool integral);
    QByteArray anyValue(int depth);
    QByteArray value(const Field &field, int depth);
    QByteArray record(Record type, int depth);

    QRandomGenerator m_random;
};
