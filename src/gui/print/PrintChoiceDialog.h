// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

// Asks what to do with a document before it is made: preview it, print it or save it as PDF,
// with the one choice its kind offers: "Wrong answers only" for a run, with or without the
// answers for an exam. The button of the entry that opened it has the focus, so Enter does
// what was asked for.
class PrintChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Action { None, Preview, Print, SavePdf };
    enum class Choice { WrongOnly, WithAnswers };

    PrintChoiceDialog(Choice choice, Action initial, QWidget *parent = nullptr);

    Action action() const { return m_action; }
    // Wrong answers only, or with answers.
    bool optionOn() const;

    QCheckBox *wrongOnlyBox() const { return m_wrongOnly; }
    QRadioButton *withAnswersButton() const { return m_withAnswers; }
    QRadioButton *withoutAnswersButton() const { return m_withoutAnswers; }
    QPushButton *button(Action action) const;

private:
    QPushButton *addButton(Action action, const QString &text, const QString &name);

    Action m_action = Action::None;
    QCheckBox *m_wrongOnly = nullptr;
    QRadioButton *m_withAnswers = nullptr;
    QRadioButton *m_withoutAnswers = nullptr;
    QList<std::pair<Action, QPushButton *>> m_buttons;
};
