// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintChoiceDialog.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/DialogFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Collects one option and one action, and keeps both for the caller to read once the dialog has
// closed. The constructor makes either the check box or the two radio buttons; the pointers of the
// other kind stay null, and optionOn() relies on that. Each action button stores its action and
// accepts, while Cancel rejects and leaves Action::None. The action buttons are also kept in a
// list, through which button() finds the one to focus.
PrintChoiceDialog::PrintChoiceDialog(Choice choice, Action initial, QWidget *parent)
    : QDialog(parent)
{
    const S &s = S::current();
    setObjectName(QStringLiteral("printChoiceDialog"));
    setWindowTitle(s.print_dialog_title());
    setAccessibleName(s.print_dialog_title());
    QVBoxLayout *column = DialogFrame::build(this, s.print_dialog_title(), QStringLiteral("printChoiceTitle"));
    // The options of a small dialog: in the dialog's text size.
    const QString compact = QStringLiteral("font-size: $small;");
    if (choice == Choice::WrongOnly) {
        m_wrongOnly = new QCheckBox(s.print_wrong_only(), this);
        m_wrongOnly->setObjectName(QStringLiteral("wrongOnlyBox"));
        m_wrongOnly->setAccessibleName(s.print_wrong_only());
        Theme::style(m_wrongOnly, Component::optionRow, compact);
        column->addWidget(m_wrongOnly);
    } else {
        m_withAnswers = new QRadioButton(s.print_with_answers(), this);
        m_withAnswers->setObjectName(QStringLiteral("withAnswersButton"));
        m_withAnswers->setAccessibleName(s.print_with_answers());
        // One of the two is chosen from the start, so optionOn() is true until the user picks the
        // other.
        m_withAnswers->setChecked(true);
        m_withoutAnswers = new QRadioButton(s.print_without_answers(), this);
        m_withoutAnswers->setObjectName(QStringLiteral("withoutAnswersButton"));
        m_withoutAnswers->setAccessibleName(s.print_without_answers());
        for (QRadioButton *option : {m_withAnswers, m_withoutAnswers})
            Theme::style(option, Component::optionRow, compact);
        // A button group is exclusive by default: checking one button clears the other, so
        // optionOn() need read only m_withAnswers.
        auto *group = new QButtonGroup(this);
        group->addButton(m_withAnswers);
        group->addButton(m_withoutAnswers);
        column->addWidget(m_withAnswers);
        column->addWidget(m_withoutAnswers);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *cancel = DialogFrame::button(s.Cancel(), QStringLiteral("cancelButton"), this);
    cancel->setAccessibleName(s.Cancel());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    row->addWidget(addButton(Action::Preview, s.print_preview(), QStringLiteral("previewButton")));
    row->addWidget(addButton(Action::SavePdf, s.print_save_pdf(), QStringLiteral("savePdfButton")));
    row->addWidget(addButton(Action::Print, s.print_print(), QStringLiteral("printButton")));
    column->addLayout(row);
    // Comes after the buttons are added, because button() searches their list. Action::None is not
    // in it, so no button is given the focus here.
    if (QPushButton *first = button(initial))
        first->setFocus();
}

QPushButton *PrintChoiceDialog::addButton(Action action, const QString &text, const QString &name)
{
    QPushButton *button = DialogFrame::button(text, name, this);
    button->setAccessibleName(text);
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, action] {
        // Stored before accept(), which ends the dialog and lets the waiting caller read action().
        m_action = action;
        accept();
    });
    m_buttons.append({action, button});
    return button;
}

QPushButton *PrintChoiceDialog::button(Action action) const
{
    for (const auto &[each, button] : m_buttons) {
        if (each == action)
            return button;
    }
    return nullptr;
}

bool PrintChoiceDialog::optionOn() const
{
    // For a run the check box exists and decides. For an exam m_wrongOnly is null, so the radio
    // button decides.
    return m_wrongOnly ? m_wrongOnly->isChecked() : m_withAnswers && m_withAnswers->isChecked();
}
