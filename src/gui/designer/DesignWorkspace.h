// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/authoring/DesignDocument.h"
#include "core/authoring/DesignEdit.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

// The designed exam and its undo history: every editor changes the document through perform()
// or one of the shorthands, so every change is one undoable step.
class DesignWorkspace : public QObject
{
    Q_OBJECT
public:
    explicit DesignWorkspace(QObject *parent = nullptr);

    DesignDocument &document() { return m_document; }
    const DesignDocument &document() const { return m_document; }
    QUndoStack &undoStack() { return m_undo; }

    void perform(DesignEditPtr edit, const QString &text);
    // The question at index changed by `change`; edits with the same mergeKey in a row are one step.
    void editQuestion(int index, const std::function<void(Questions &)> &change, const QString &mergeKey,
                      const QString &text);
    // The question changed and `picture` added to the exam's pictures, as one step.
    void editQuestionWithPicture(int index, const std::function<void(Questions &)> &change, const QString &picture,
                                 const QString &text);
    void editHeader(const std::function<void(ExamHeader &)> &change, const QString &mergeKey, const QString &text);
    // Ends the merging of typed edits: the next edit is a step of its own.
    void closeStep();

    // A new document (or one just opened): no history, nothing unsaved.
    void reset(const Exam &exam, const QString &pictureFolder);
    bool isModified() const { return !m_undo.isClean(); }
    void markSaved() { m_undo.setClean(); }

signals:
    void modifiedChanged(bool modified);

private:
    DesignDocument m_document;
    QUndoStack m_undo;
    int m_step = 0; // makes merge keys of separate steps differ
};
