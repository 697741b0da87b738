// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/DesignWorkspace.h"

#include "gui/designer/DesignUndoCommand.h"

// Holds the designed exam with its undo history and turns changes into undo steps. The shorthands
// run the caller's function on a copy, compare or pair it with the state before, and hand both to
// perform(), which pushes them as a command.
DesignWorkspace::DesignWorkspace(QObject *parent)
    : QObject(parent)
{
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

void DesignWorkspace::perform(DesignEditPtr edit, const QString &text)
{
    if (!edit || edit->isEmpty())
        return;
    // Pushing runs the command's redo() at once, which is what applies the edit to the document.
    m_undo.push(new DesignUndoCommand(m_document, std::move(edit), text));
}

void DesignWorkspace::editQuestion(int index, const std::function<void(Questions &)> &change, const QString &mergeKey,
                                   const QString &text)
{
    if (index < 0 || index >= m_document.questionCount())
        return;
    const Questions before = m_document.question(index);
    Questions after = before;
    change(after);
    if (after == before)
        return;
    // With key "text" and step 3 this is "text#3"; after closeStep() it is "text#4" and no longer
    // merges. An empty key stays empty, so that edit never merges.
    const QString key = mergeKey.isEmpty() ? QString() : QStringLiteral("%1#%2").arg(mergeKey).arg(m_step);
    perform(std::make_unique<QuestionEdit>(index, before, after, key), text);
}

void DesignWorkspace::editQuestionWithPicture(int index, const std::function<void(Questions &)> &change,
                                              const QString &picture, const QString &text)
{
    if (index < 0 || index >= m_document.questionCount())
        return;
    const Questions before = m_document.question(index);
    Questions after = before;
    change(after);
    const QStringList names = m_document.exam().ExamImgs;
    QStringList withPicture = names;
    // A picture already listed is not added twice.
    if (!withPicture.contains(picture))
        withPicture.append(picture);
    auto edit = std::make_unique<QuestionEdit>(index, before, after);
    edit->setPictureNames(names, withPicture);
    closeStep();
    perform(std::move(edit), text);
}

void DesignWorkspace::editHeader(const std::function<void(ExamHeader &)> &change, const QString &mergeKey,
                                 const QString &text)
{
    const ExamHeader before = ExamHeader::of(m_document.exam());
    ExamHeader after = before;
    change(after);
    if (after == before)
        return;
    const QString key = mergeKey.isEmpty() ? QString() : QStringLiteral("%1#%2").arg(mergeKey).arg(m_step);
    perform(std::make_unique<HeaderEdit>(before, after, key), text);
}

void DesignWorkspace::closeStep()
{
    ++m_step;
}

void DesignWorkspace::reset(const Exam &exam, const QString &pictureFolder)
{
    // Old commands refer to questions by index in the former exam, so they go before another is
    // loaded.
    m_undo.clear();
    m_document.setPictureFolder(pictureFolder);
    m_document.load(exam);
    m_undo.setClean();
    ++m_step;
}
