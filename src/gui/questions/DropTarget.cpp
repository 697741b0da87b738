#include "gui/questions/DropTarget.h"

#include "core/l10n/S.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/QuestionPicture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

DropTarget::DropTarget(DraggableWidget *view, QString dragId, int number, QWidget *parent)
    : QAbstractButton(parent)
    , m_view(view)
    , m_dragId(std::move(dragId))
    , m_number(number)
{
    setObjectName(QStringLiteral("dropTarget") + m_dragId);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_view)
            m_view->placePicked(m_dragId);
    });
    refresh();
}

void DropTarget::refresh()
{
    QString name = S::current().drop_target_number(m_number);
    if (m_view) {
        const DraggableInfo *info = m_view->board().entry(m_dragId);
        if (const DraggableInfo *held = info ? m_view->board().heldLabel(*info) : nullptr) {
            const QString label = held->labelText.trimmed();
            name = S::current().drop_target_holding(
                m_number, label.isEmpty() ? S::current().drag_tile_number(held->dragId.toInt() + 1) : label);
        }
    }
    setText(name);
    setAccessibleName(name);
    update();
}

void DropTarget::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void DropTarget::paintEvent(QPaintEvent *)
{
    if (!m_view)
        return;
    const DraggableInfo *info = m_view->board().entry(m_dragId);
    if (!info)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(info->color));
    if (const DraggableInfo *held = m_view->board().heldLabel(*info)) {
        // Inset a little, so the box's colour frames the tile once answers are shown.
        const QRect tileBox = rect().adjusted(3, 3, -3, -3);
        const QPixmap tile = QuestionPicture::load(QuestionPicture::fileOfPath(held->imagePath));
        if (!tile.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(tileBox, tile);
        } else {
            painter.setPen(Qt::black);
            painter.drawText(tileBox, Qt::AlignCenter | Qt::TextWordWrap, held->labelText);
        }
    }
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_highlighted || (hasFocus() && m_view->pickedLabel())) {
        painter.fillRect(rect(), QColor(0x331E88E5));
        painter.setPen(QPen(QColor(0xFF1E88E5), 3));
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (hasFocus()) {
        painter.setPen(QPen(QColor(0xFF0D47A1), 2));
        painter.drawRect(box);
    }
}

void DropTarget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DropTarget::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_view && m_view->draggedLabel(event->mimeData())) {
        event->acceptProposedAction();
        setHighlighted(true);
    } else {
        event->ignore();
    }
}

void DropTarget::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_view && m_view->draggedLabel(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DropTarget::dragLeaveEvent(QDragLeaveEvent *)
{
    setHighlighted(false);
}

void DropTarget::dropEvent(QDropEvent *event)
{
    setHighlighted(false);
    const std::optional<QString> label = m_view ? m_view->draggedLabel(event->mimeData()) : std::nullopt;
    if (!label) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_view->dropLabel(*label, m_dragId);
}
