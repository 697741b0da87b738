// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Chooses a choice from the keyboard: by its shown label (A, B, ...; AA, AB typed as two
// letters) or by the digit of its position for the first nine. A label that begins a longer
// label (A beside AA) waits for the next letter for the keyboard input interval, then counts.
class ChoiceKeyChooser : public QObject
{
    Q_OBJECT
public:
    explicit ChoiceKeyChooser(QObject *parent = nullptr);

    void setLabels(const QStringList &labels);
    // Takes the text of a key press; true when it belongs to a choice (chosen now or pending).
    bool type(const QString &text);
    bool isPending() const { return m_timer.isActive(); }
    // Chooses the pending label at once.
    void flush();

signals:
    void chosen(int index);

private:
    bool typeLetters(const QString &typed);
    int exactIndex(const QString &typed) const;
    bool beginsLongerLabel(const QString &typed) const;
    void clear();

    QStringList m_labels; // upper case
    QString m_typed;
    int m_pending = -1;
    QTimer m_timer;
};
