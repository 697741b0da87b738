#pragma once

#include <QAbstractButton>
#include <QPointer>

class DraggableWidget;

// A target of a drag-and-drop picture: a box in its colour that shows the tile it holds. Takes
// dropped tiles, and the tile picked from the keyboard on Space or Enter; highlighted while a
// tile is dragged over it.
class DropTarget : public QAbstractButton
{
    Q_OBJECT
public:
    DropTarget(DraggableWidget *view, QString dragId, int number, QWidget *parent = nullptr);

    QString dragId() const { return m_dragId; }
    bool isHighlighted() const { return m_highlighted; }
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void setHighlighted(bool highlighted);

    QPointer<DraggableWidget> m_view;
    QString m_dragId;
    int m_number;
    bool m_highlighted = false;
};
