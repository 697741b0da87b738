#pragma once

#include <QAbstractButton>
#include <QPointer>

class DraggableWidget;

// A label of a drag-and-drop picture at its own place: its tile, or a white gap while it is
// away. Dragged with the mouse; Space or Enter picks it up for a target chosen from the
// keyboard, Escape puts it back.
class DragTile : public QAbstractButton
{
    Q_OBJECT
public:
    DragTile(DraggableWidget *view, QString dragId, QWidget *parent = nullptr);

    QString dragId() const { return m_dragId; }
    // Takes its name from the board again and repaints.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<DraggableWidget> m_view;
    QString m_dragId;
    QPoint m_pressPosition;
};
