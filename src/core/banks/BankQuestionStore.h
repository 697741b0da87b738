// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankQuestion.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <iterator>

// The questions a bank reader found, held compactly until the exam is built: each question as
// one record of its texts in UTF-8 with their lengths, the records laid end to end in large
// blocks, each category once. Half a million questions cost about their own text, where as
// strings and lists of their own they cost several times that. A question comes back as a
// BankQuestion, converted when it is asked for.
class BankQuestionStore
{
public:
    BankQuestionStore() = default;
    BankQuestionStore(std::initializer_list<BankQuestion> questions);

    void append(const BankQuestion &question);
    // Room for the places of so many questions (their records take room as they come).
    void reserve(qsizetype questions) { m_places.reserve(questions); }

    qsizetype size() const { return m_places.size(); }
    bool isEmpty() const { return m_places.isEmpty(); }
    BankQuestion at(qsizetype index) const;
    BankQuestion operator[](qsizetype index) const { return at(index); }

    // Gives each question as a new BankQuestion.
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = BankQuestion;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = BankQuestion;

        const_iterator() = default;
        const_iterator(const BankQuestionStore *store, qsizetype index) : m_store(store), m_index(index) {}
        BankQuestion operator*() const { return m_store->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const const_iterator &, const const_iterator &) = default;

    private:
        const BankQuestionStore *m_store = nullptr;
        qsizetype m_index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Place
    {
        quint32 block = 0;
        quint32 offset = 0;
    };

    quint32 categoryIndex(const QString &category);
    void store(const QByteArray &record);

    QList<QByteArray> m_blocks;
    qsizetype m_filling = -1; // the block records are appended to, if any
    QList<Place> m_places;
    QStringList m_categories;
    QHash<QString, quint32> m_categoryIndexes;
    QByteArray m_record; // the record being written, kept for its room
};
