// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/DesignUndoCommand.h"

namespace {
// QUndoStack merges only commands of the same id; the edits' own keys then decide.
constexpr int mergeableId = 1;
} // namespace

DesignUndoCommand::DesignUndoCommand(DesignDocument &document, DesignEditPtr edit, const QString &text)
    : QUndoCommand(text), m_document(document), m_edit(std::move(edit))
{
}

void DesignUndoCommand::redo()
{
    m_edit->apply(m_document);
}

void DesignUndoCommand::undo()
{
    m_edit->revert(m_document);
}

int DesignUndoCommand::id() const
{
    return m_edit->mergeKey().isEmpty() ? -1 : mergeableId;
}

bool DesignUndoCommand::mergeWith(const QUndoCommand *other)
{
    const auto *later = dynamic_cast<const DesignUndoCommand *>(other);
    if (!later || !m_edit->mergeWith(*later->m_edit))
        return false;
    setObsolete(m_edit->isEmpty());
    return true;
}
