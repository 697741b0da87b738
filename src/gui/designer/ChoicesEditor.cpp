// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/ChoicesEditor.h"

#include "core/authoring/NewQuestion.h"
#include "core/l10n/DesignerTexts.h"
#include "gui/designer/DesignWorkspace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Shows one question's choices in a table and turns cell edits, ticks and the four buttons into
// undoable edits. The table is a view with no data of its own: a change goes to the workspace
// through editQuestion(), the document reports questionChanged, and refresh() builds the rows
// again from the question. While refresh() fills the cells, m_filling keeps itemChanged() from
// taking them for typing. Adding, removing and moving relabel the choices by their new places,
// then set the current cell, which relies on the table having been rebuilt by the time
// editQuestion() returns.
enum Column { LabelColumn, TextColumn, RightColumn };
}

ChoicesEditor::ChoicesEditor(DesignWorkspace &workspace, QWidget *parent)
    : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("choicesEditor"));
    const DesignerTexts &t = DesignerTexts::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("choicesTable"));
    m_table->setAccessibleName(t.choices());
    m_table->setHorizontalHeaderLabels({t.choice_label(), t.choice_text(), t.choice_right()});
    m_table->horizontalHeader()->setSectionResizeMode(LabelColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(RightColumn, QHeaderView::ResizeToContents);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the next widget rather than walking through the cells, so the
    // buttons stay reachable by keyboard.
    m_table->setTabKeyNavigation(false);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(m_table, 1);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(text);
        buttons->addWidget(b);
        return b;
    };
    m_add = button(QStringLiteral("addChoice"), t.add_choice());
    m_remove = button(QStringLiteral("removeChoice"), t.remove_choice());
    m_up = button(QStringLiteral("moveChoiceUp"), t.move_choice_up());
    m_down = button(QStringLiteral("moveChoiceDown"), t.move_choice_down());
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_table, &QTableWidget::itemChanged, this, &ChoicesEditor::itemChanged);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ChoicesEditor::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &ChoicesEditor::addChoice);
    connect(m_remove, &QPushButton::clicked, this, &ChoicesEditor::removeChoice);
    connect(m_up, &QPushButton::clicked, this, [this] { moveChoice(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveChoice(+1); });
    // Changes to other questions are passed over; a change to the shown one rebuilds the rows
    // wherever it came from.
    connect(&m_workspace.document(), &DesignDocument::questionChanged, this, [this](int index) {
        if (index == m_index)
            refresh();
    });
}

void ChoicesEditor::showQuestion(int index)
{
    m_index = index;
    refresh();
}

void ChoicesEditor::refresh()
{
    // The index can outlive its question: with 4 questions left, index 4 has nothing to read.
    if (m_index < 0 || m_index >= m_workspace.document().questionCount())
        return;
    const Questions question = m_workspace.document().question(m_index);
    const DesignerTexts &t = DesignerTexts::current();
    // Setting items emits itemChanged; without the flag each filled cell would come back as an
    // edit of the question being shown.
    m_filling = true;
    const int current = m_table->currentRow();
    m_table->setRowCount(int(question.ChoicesItems.size()));
    for (int row = 0; row < question.ChoicesItems.size(); ++row) {
        const ChoicesItems &choice = question.ChoicesItems.at(row);
        const QString label = choice.ChoiceLabel.value_or(QString());
        auto *labelItem = new QTableWidgetItem(label);
        // Without the editable flag the label can't be typed over, since it follows from the row.
        labelItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto *textItem = new QTableWidgetItem(choice.ChoiceText.value_or(QString()));
        textItem->setData(Qt::AccessibleTextRole, t.choice_text_of(label));
        auto *rightItem = new QTableWidgetItem;
        rightItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        rightItem->setCheckState(choice.IsCorrect.value_or(false) ? Qt::Checked : Qt::Unchecked);
        rightItem->setData(Qt::AccessibleTextRole, t.choice_right_of(label));
        m_table->setItem(row, LabelColumn, labelItem);
        m_table->setItem(row, TextColumn, textItem);
        m_table->setItem(row, RightColumn, rightItem);
    }
    // The row that was current stays so if it still exists; a column of -1, when no cell was
    // current, falls back to the text.
    if (current >= 0 && current < m_table->rowCount())
        m_table->setCurrentCell(current, m_table->currentColumn() < 0 ? TextColumn : m_table->currentColumn());
    m_filling = false;
    updateButtons();
}

void ChoicesEditor::itemChanged(QTableWidgetItem *item)
{
    if (m_filling)
        return;
    // Row and value are read before the edit, because the refresh it sets off replaces the table's
    // items, this one included.
    const int row = item->row();
    const DesignerTexts &t = DesignerTexts::current();
    if (item->column() == TextColumn) {
        const QString text = item->text();
        // The empty merge key makes each committed cell an undo step of its own.
        m_workspace.editQuestion(
            m_index, [&](Questions &q) { if (row < q.ChoicesItems.size()) q.ChoicesItems[row].ChoiceText = text; },
            QString(), t.edit_choice());
    } else if (item->column() == RightColumn) {
        const bool right = item->checkState() == Qt::Checked;
        m_workspace.editQuestion(
            m_index, [&](Questions &q) { if (row < q.ChoicesItems.size()) q.ChoicesItems[row].IsCorrect = right; },
            QString(), t.edit_choice());
    }
}

void ChoicesEditor::addChoice()
{
    // A new choice goes below the current row. With no current row this is 0, which means the end:
    // with 4 choices and none current, the new one is inserted at 4.
    const int row = m_table->currentRow() + 1;
    m_workspace.editQuestion(
        m_index,
        [&](Questions &q) {
            const int at = std::clamp(row <= 0 ? int(q.ChoicesItems.size()) : row, 0, int(q.ChoicesItems.size()));
            q.ChoicesItems.insert(at, NewQuestion::choiceAt(at));
            // Inserting in the middle shifts the later choices, so their labels are given again in
            // the same undo step.
            NewQuestion::relabel(q.ChoicesItems);
        },
        QString(), DesignerTexts::current().add_choice());
    // The row count already includes the new choice here, so its last row is the appended one.
    const int at = row <= 0 ? m_table->rowCount() - 1 : row;
    m_table->setCurrentCell(at, TextColumn);
    m_table->setFocus();
}

void ChoicesEditor::removeChoice()
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    m_workspace.editQuestion(
        m_index,
        [&](Questions &q) {
            if (row < q.ChoicesItems.size())
                q.ChoicesItems.removeAt(row);
            NewQuestion::relabel(q.ChoicesItems);
        },
        QString(), DesignerTexts::current().remove_choice());
    // The selection stays at the same place, or goes to the new last row: after removing row 2 of
    // 3, min(2, 1) gives row 1.
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(std::min(row, m_table->rowCount() - 1), TextColumn);
}

void ChoicesEditor::moveChoice(int delta)
{
    const int row = m_table->currentRow();
    const int to = row + delta;
    // Nothing moves past either end: in a table of 3, row 2 moved down would go to 3 and is
    // refused.
    if (row < 0 || to < 0 || to >= m_table->rowCount())
        return;
    m_workspace.editQuestion(
        m_index,
        [&](Questions &q) {
            q.ChoicesItems.move(row, to);
            NewQuestion::relabel(q.ChoicesItems);
        },
        QString(), DesignerTexts::current().move_choice());
    // The current cell follows the moved choice, so repeated clicks carry the same one further.
    m_table->setCurrentCell(to, m_table->currentColumn());
}

void ChoicesEditor::updateButtons()
{
    // The row is -1 when nothing is current, which turns off all three buttons that need a choice.
    const int row = m_table->currentRow();
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row + 1 < m_table->rowCount());
}
