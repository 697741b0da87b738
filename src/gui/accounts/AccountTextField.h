// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// A labelled text field of the account screens: a leading icon, a hint, and the error of its
// check shown below it. The error text is the message after exactly 17 spaces.
class AccountTextField : public QWidget
{
    Q_OBJECT
public:
    // The message of a failed check, or none when the text is valid.
    using Check = std::function<std::optional<QString>(const QString &text)>;

    static const QString errorIndent;

    // `name` becomes the line edit's object name; the error label is `name` + "Error".
    AccountTextField(const QString &name, const QString &label, char16_t icon, QWidget *parent = nullptr);

    void setHint(const QString &hint);
    void setObscured(bool obscured);
    void setEmailKeyboard();
    void setCheck(Check check);
    // Check again on every edit the user makes, as soon as the user interacts with the field.
    void setCheckOnEdit(bool enabled);
    // Lines the error text may take before it is cut (1: one line, elided).
    void setErrorMaxLines(int lines);

    QString text() const;
    QLineEdit *lineEdit() const { return m_edit; }
    QLabel *errorLabel() const { return m_error; }
    // Runs the check, shows or hides the error, and tells whether the text is valid.
    bool validate();
    void focusField();

signals:
    // Enter was pressed in the field.
    void submitted();

private:
    void showError(const std::optional<QString> &message);

    QLabel *m_label;
    QLineEdit *m_edit;
    QLabel *m_error;
    Check m_check;
    int m_errorMaxLines = 1;
};
