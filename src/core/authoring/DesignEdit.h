// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/authoring/DesignDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// One undoable change of a DesignDocument. apply() and revert() take the document from the
// state before to the state after and back; an edit holds both, so it can be applied again after
// a revert. The designer's undo stack wraps each edit in a command of its own.
class DesignEdit
{
public:
    virtual ~DesignEdit() = default;
    virtual void apply(DesignDocument &document) const = 0;
    virtual void revert(DesignDocument &document) const = 0;
    // Edits with the same non-empty key follow each other as one step (typing in one field, the
    // moves of one drag); mergeWith() takes the later one's result into this one.
    virtual QString mergeKey() const { return {}; }
    virtual bool mergeWith(const DesignEdit &later);
    // True when applying it would change nothing (a merge that came back to the start).
    virtual bool isEmpty() const { return false; }
};

using DesignEditPtr = std::unique_ptr<DesignEdit>;

// The header fields, before and after.
class HeaderEdit : public DesignEdit
{
public:
    HeaderEdit(ExamHeader before, ExamHeader after, QString mergeKey = {});
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;
    QString mergeKey() const override { return m_mergeKey; }
    bool mergeWith(const DesignEdit &later) override;
    bool isEmpty() const override { return m_before == m_after; }

private:
    ExamHeader m_before;
    ExamHeader m_after;
    QString m_mergeKey;
};

// One question, before and after; also the exam's picture list when the change added or dropped
// a picture.
class QuestionEdit : public DesignEdit
{
public:
    QuestionEdit(int index, Questions before, Questions after, QString mergeKey = {});
    // The picture list changes with the question.
    void setPictureNames(QStringList before, QStringList after);

    int index() const { return m_index; }
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;
    QString mergeKey() const override;
    bool mergeWith(const DesignEdit &later) override;
    bool isEmpty() const override;

private:
    int m_index;
    Questions m_before;
    Questions m_after;
    std::optional<QStringList> m_picturesBefore;
    std::optional<QStringList> m_picturesAfter;
    QString m_mergeKey;
};

// New questions at one place (added, duplicated or pasted).
class InsertQuestionsEdit : public DesignEdit
{
public:
    InsertQuestionsEdit(int at, QList<Questions> questions);
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;

private:
    int m_at;
    QList<Questions> m_questions;
};

// Questions removed from any places.
class RemoveQuestionsEdit : public DesignEdit
{
public:
    // indexes: where the questions are now; the document gives what they hold.
    RemoveQuestionsEdit(const DesignDocument &document, QList<int> indexes);
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;

private:
    QList<int> m_indexes; // ascending
    QList<Questions> m_questions; // in the same order
};

// Questions moved one place up (delta -1) or down (+1) as a block, or to another row by a drag.
class MoveQuestionsEdit : public DesignEdit
{
public:
    // Moves the questions at indexes so that the first of them lands at `to`, in their order
    // (their order among themselves is kept). Returns null when nothing would move.
    static DesignEditPtr make(const DesignDocument &document, QList<int> indexes, int to);
    // The rows the moved questions have after apply().
    QList<int> movedRows() const;
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;

private:
    MoveQuestionsEdit(QList<int> before, QList<int> order);
    QList<int> m_indexes; // ascending, before the move
    QList<int> m_order;   // the new order: for each new row, the old row it takes
};

// The whole exam replaced (a recovered working state over the saved document).
class WholeExamEdit : public DesignEdit
{
public:
    WholeExamEdit(const Exam &before, const Exam &after);
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;

private:
    Exam m_before;
    Exam m_after;
};

// Several edits as one step, applied in order and reverted in reverse.
class CompoundEdit : public DesignEdit
{
public:
    void add(DesignEditPtr edit);
    bool isEmpty() const override { return m_edits.empty(); }
    void apply(DesignDocument &document) const override;
    void revert(DesignDocument &document) const override;

private:
    std::vector<DesignEditPtr> m_edits;
};
