#include "gui/questions/DragTile.h"

#include "core/l10n/S.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/QuestionPicture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

DragTile::DragTile(DraggableWidget *view, QString dragId, QWidget *parent)
    : QAbstractButton(parent)
    , m_view(view)
    , m_dragId(std::move(dragId))
{
    setObjectName(QStringLiteral("dragTile") + m_dragId);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_view)
            m_view->pickLabel(m_dragId);
    });
    refresh();
}

void DragTile::refresh()
{
    QString name;
    if (m_view) {
        if (const DraggableInfo *info = m_view->board().entry(m_dragId))
            name = info->labelText.trimmed();
    }
    if (name.isEmpty())
        name = S::current().drag_tile_number(m_dragId.toInt() + 1);
    setText(name);
    setAccessibleName(name);
    update();
}

void DragTile::paintEvent(QPaintEvent *)
{
    if (!m_view)
        return;
    const DraggableInfo *info = m_view->board().entry(m_dragId);
    if (!info)
        return;
    QPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (info->moved) {
        painter.fillRect(rect(), Qt::white);
        if (m_view->pickedLabel() == m_dragId) {
            painter.setPen(QPen(QColor(0xFF1565C0), 2, Qt::DashLine));
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
    } else {
        const QPixmap tile = QuestionPicture::load(QuestionPicture::fileOfPath(info->imagePath));
        if (!tile.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(rect(), tile);
        } else {
            // Without its picture a tile still shows what it is.
            painter.fillRect(rect(), QColor(0xFFF5F5F5));
            painter.setPen(QColor(0xFF9E9E9E));
            painter.drawRect(box);
            painter.setPen(Qt::black);
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, info->labelText);
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0xFF0D47A1), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void DragTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void DragTile::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && isDown()
        && (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        setDown(false);
        if (m_view)
            m_view->dragTile(this, m_pressPosition);
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void DragTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
