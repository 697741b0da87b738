// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignEdit.h"

#include <algorithm>

// Turns changes of the document into objects that can be applied, reverted and applied again in
// turn. Each edit stores full values or row numbers taken when it was made, and reaches the
// document only through its operations, which emit the signals. Because rows are stored as plain
// numbers, an edit must be applied to the state it was made for and reverted from the state it
// produced. Edits do not merge unless their class overrides this default.
bool DesignEdit::mergeWith(const DesignEdit &)
{
    return false;
}

HeaderEdit::HeaderEdit(ExamHeader before, ExamHeader after, QString mergeKey)
    : m_before(std::move(before)), m_after(std::move(after)), m_mergeKey(std::move(mergeKey))
{
}

void HeaderEdit::apply(DesignDocument &document) const
{
    document.setHeader(m_after);
}

void HeaderEdit::revert(DesignDocument &document) const
{
    document.setHeader(m_before);
}

// Takes over only the later result and keeps its own m_before, so one revert goes back to the
// state before the first of the merged edits. An empty key refuses the merge, even with another
// empty one.
bool HeaderEdit::mergeWith(const DesignEdit &later)
{
    const auto *other = dynamic_cast<const HeaderEdit *>(&later);
    if (!other || m_mergeKey.isEmpty() || other->m_mergeKey != m_mergeKey)
        return false;
    m_after = other->m_after;
    return true;
}

QuestionEdit::QuestionEdit(int index, Questions before, Questions after, QString mergeKey)
    : m_index(index), m_before(std::move(before)), m_after(std::move(after)), m_mergeKey(std::move(mergeKey))
{
}

// Both lists are set together, which lets mergeWith() test just one of them. Without this call the
// edit leaves the exam's picture list alone.
void QuestionEdit::setPictureNames(QStringList before, QStringList after)
{
    m_picturesBefore = std::move(before);
    m_picturesAfter = std::move(after);
}

void QuestionEdit::apply(DesignDocument &document) const
{
    // The picture list goes first, so listeners to questionChanged already find the list that
    // belongs to the new question.
    if (m_picturesAfter)
        document.setPictureNames(*m_picturesAfter);
    document.replaceQuestion(m_index, m_after);
}

void QuestionEdit::revert(DesignDocument &document) const
{
    if (m_picturesBefore)
        document.setPictureNames(*m_picturesBefore);
    document.replaceQuestion(m_index, m_before);
}

// The row is part of the key, so typing in the same field of two questions stays two steps: key
// "text" on row 3 becomes "3/text".
QString QuestionEdit::mergeKey() const
{
    return m_mergeKey.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(m_index).arg(m_mergeKey);
}

bool QuestionEdit::mergeWith(const DesignEdit &later)
{
    const auto *other = dynamic_cast<const QuestionEdit *>(&later);
    if (!other || mergeKey().isEmpty() || other->mergeKey() != mergeKey())
        return false;
    m_after = other->m_after;
    if (other->m_picturesAfter) {
        // If this edit had no lists of its own, the picture list was still untouched before the
        // later edit, so that edit's starting list is also the right one to go back to.
        if (!m_picturesBefore)
            m_picturesBefore = other->m_picturesBefore;
        m_picturesAfter = other->m_picturesAfter;
    }
    return true;
}

bool QuestionEdit::isEmpty() const
{
    return m_before == m_after && m_picturesBefore == m_picturesAfter;
}

InsertQuestionsEdit::InsertQuestionsEdit(int at, QList<Questions> questions)
    : m_at(at), m_questions(std::move(questions))
{
}

void InsertQuestionsEdit::apply(DesignDocument &document) const
{
    document.insertQuestions(m_at, m_questions);
}

// The inserted questions occupy consecutive rows from m_at: three inserted at 2 are removed as 2,
// 3 and 4. m_at must therefore be a row that insertion did not have to clamp.
void InsertQuestionsEdit::revert(DesignDocument &document) const
{
    QList<int> indexes;
    for (int i = 0; i < m_questions.size(); ++i)
        indexes.append(m_at + i);
    document.removeQuestions(indexes);
}

// Copies the questions at construction, so build it before they are removed. Sorting lets unique()
// drop repeats, which removeQuestions() does not accept, and rows outside the document are
// skipped, so the two lists stay paired.
RemoveQuestionsEdit::RemoveQuestionsEdit(const DesignDocument &document, QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (const int index : indexes) {
        if (index < 0 || index >= document.questionCount())
            continue;
        m_indexes.append(index);
        m_questions.append(document.question(index));
    }
}

void RemoveQuestionsEdit::apply(DesignDocument &document) const
{
    document.removeQuestions(m_indexes);
}

void RemoveQuestionsEdit::revert(DesignDocument &document) const
{
    // Ascending, so each question goes back where it was with the earlier ones already in place.
    for (int i = 0; i < m_indexes.size(); ++i)
        document.insertQuestions(m_indexes.at(i), {m_questions.at(i)});
}

MoveQuestionsEdit::MoveQuestionsEdit(QList<int> before, QList<int> order)
    : m_indexes(std::move(before)), m_order(std::move(order))
{
}

// `to` counts among the questions that stay. With five questions, moving 1 and 3 to 2 leaves 0, 2,
// 4; the block goes in after two of them, giving the order 0, 2, 1, 3, 4.
DesignEditPtr MoveQuestionsEdit::make(const DesignDocument &document, QList<int> indexes, int to)
{
    const int count = document.questionCount();
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(), [count](int i) { return i < 0 || i >= count; }),
                  indexes.end());
    if (indexes.isEmpty())
        return nullptr;
    QList<int> rest;
    for (int i = 0; i < count; ++i) {
        if (!indexes.contains(i))
            rest.append(i);
    }
    // The largest place is the number of questions that stay, which puts the block at the very
    // end.
    to = std::clamp(to, 0, int(rest.size()));
    QList<int> order = rest.mid(0, to);
    order.append(indexes);
    order.append(rest.mid(to));
    bool moves = false;
    for (int i = 0; i < order.size(); ++i)
        moves = moves || order.at(i) != i;
    if (!moves)
        return nullptr;
    return DesignEditPtr(new MoveQuestionsEdit(indexes, order));
}

// Looks up which new rows take a moved question: for order 0, 2, 1, 3, 4 with 1 and 3 moved, it
// gives rows 2 and 3.
QList<int> MoveQuestionsEdit::movedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_order.size(); ++row) {
        if (m_indexes.contains(m_order.at(row)))
            rows.append(row);
    }
    return rows;
}

void MoveQuestionsEdit::apply(DesignDocument &document) const
{
    document.reorder(m_order);
}

// Inverts the permutation: where new row r took old row o, old row o must now take row r. Order 1,
// 2, 0 has the inverse 2, 0, 1.
void MoveQuestionsEdit::revert(DesignDocument &document) const
{
    QList<int> inverse(m_order.size());
    for (int row = 0; row < m_order.size(); ++row)
        inverse[m_order.at(row)] = row;
    document.reorder(inverse);
}

// Takes ownership. A null edit is skipped, so the result of MoveQuestionsEdit::make() can be
// passed on unchecked.
void CompoundEdit::add(DesignEditPtr edit)
{
    if (edit)
        m_edits.push_back(std::move(edit));
}

void CompoundEdit::apply(DesignDocument &document) const
{
    for (const DesignEditPtr &edit : m_edits)
        edit->apply(document);
}

// Each edit was applied on top of the ones before it, so the last must be undone first for its
// stored rows to fit.
void CompoundEdit::revert(DesignDocument &document) const
{
    for (auto it = m_edits.crbegin(); it != m_edits.crend(); ++it)
        (*it)->revert(document);
}

// Clones both exams, so later changes to the caller's questions do not reach the stored states.
WholeExamEdit::WholeExamEdit(const Exam &before, const Exam &after)
    : m_before(before.clone()), m_after(after.clone())
{
}

void WholeExamEdit::apply(DesignDocument &document) const
{
    document.load(m_after);
}

void WholeExamEdit::revert(DesignDocument &document) const
{
    document.load(m_before);
}
