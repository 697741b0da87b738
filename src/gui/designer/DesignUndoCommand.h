// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/authoring/DesignEdit.h"

#include <QUndoCommand>

// One edit of the designed exam on the undo stack. Edits with the same merge key that follow
// each other become one step; a step that came back to where it started drops out.
class DesignUndoCommand : public QUndoCommand
{
public:
    DesignUndoCommand(DesignDocument &document, DesignEditPtr edit, const QString &text);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    DesignDocument &m_document;
    DesignEditPtr m_edit;
};
