// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/ChoiceKeyChooser.h"

#include <QApplication>

ChoiceKeyChooser::ChoiceKeyChooser(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(QApplication::keyboardInputInterval());
    connect(&m_timer, &QTimer::timeout, this, &ChoiceKeyChooser::flush);
}

// Drops a half-typed label without choosing it, since its index belongs to the old list. Labels
// are trimmed and put in upper case because type() compares upper-case letters with them.
void ChoiceKeyChooser::setLabels(const QStringList &labels)
{
    clear();
    m_labels.clear();
    for (const QString &label : labels)
        m_labels.append(label.trimmed().toUpper());
}

bool ChoiceKeyChooser::type(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar key = text.at(0);
    if (key >= QLatin1Char('1') && key <= QLatin1Char('9')) {
        const int index = key.digitValue() - 1;
        // With four choices, "5" gives index 4 and is refused; a label that is pending then stays
        // pending.
        if (index >= m_labels.size())
            return false;
        // A valid digit replaces the pending label, which is dropped and not chosen.
        clear();
        emit chosen(index);
        return true;
    }
    if (!key.isLetter())
        return false;
    const QString letter = QString(key).toUpper();
    // With the labels A, B, C, AA and AB, A waits. A following B makes AB, which is chosen at
    // once. A following C makes AC, which fits nothing, so A is chosen first and C is then tried
    // by itself.
    if (isPending()) {
        if (typeLetters(m_typed + letter))
            return true;
        flush();
    }
    return typeLetters(letter);
}

bool ChoiceKeyChooser::typeLetters(const QString &typed)
{
    const int exact = exactIndex(typed);
    if (beginsLongerLabel(typed)) {
        m_typed = typed;
        // This is -1 when the letters only begin a label, and running out of time then chooses
        // nothing.
        m_pending = exact;
        m_timer.start();
        return true;
    }
    if (exact < 0)
        return false;
    clear();
    emit chosen(exact);
    return true;
}

void ChoiceKeyChooser::flush()
{
    // Saved first because clear() resets it. Clearing before the signal means that a slot finds
    // the chooser idle and may set new labels.
    const int pending = m_pending;
    clear();
    if (pending >= 0)
        emit chosen(pending);
}

int ChoiceKeyChooser::exactIndex(const QString &typed) const
{
    return int(m_labels.indexOf(typed));
}

bool ChoiceKeyChooser::beginsLongerLabel(const QString &typed) const
{
    for (const QString &label : m_labels) {
        if (label.size() > typed.size() && label.startsWith(typed))
            return true;
    }
    return false;
}

void ChoiceKeyChooser::clear()
{
    m_timer.stop();
    m_typed.clear();
    m_pending = -1;
}
