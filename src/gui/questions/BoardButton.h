// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPointer>

class DraggableWidget;
struct DraggableInfo;

// A button that stands for one entry of a drag-and-drop picture's board, a tile or a target:
// named after its entry, reached with Tab, pressed with Space or Enter.
class BoardButton : public QAbstractButton
{
    Q_OBJECT
public:
    QString dragId() const { return m_dragId; }

protected:
    // The button's object name is `namePrefix` followed by the entry's id.
    BoardButton(DraggableWidget *view, QString dragId, const QString &namePrefix, QWidget *parent);

    DraggableWidget *view() const { return m_view; }
    // The board entry of this button; null once the view is gone or the board lacks the entry.
    const DraggableInfo *entry() const;
    // Shows `name` as the text and the accessible name.
    void setName(const QString &name);
    // What a tile is called: its label, or its number when the label is blank.
    static QString tileName(const QString &dragId, const QString &label);
    // Draws the picture of `tile` into `box`; false when it has no picture to show.
    bool drawTilePicture(QPainter &painter, const QRect &box, const DraggableInfo &tile) const;

    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<DraggableWidget> m_view;
    QString m_dragId;
};
