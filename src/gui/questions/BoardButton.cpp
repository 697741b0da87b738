// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/BoardButton.h"

#include "core/l10n/S.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/QuestionPicture.h"

#include <QKeyEvent>
#include <QPainter>

// Gives tiles and targets their common ground: an id, a name, a picture and the Enter key. The
// button keeps just the id and looks its entry up in the view's board at each use, so it holds no
// pointer into a board that may be built again.
BoardButton::BoardButton(DraggableWidget *view, QString dragId, const QString &namePrefix, QWidget *parent)
    : QAbstractButton(parent)
    , m_view(view)
    , m_dragId(std::move(dragId))
{
    setObjectName(namePrefix + m_dragId);
    setFocusPolicy(Qt::StrongFocus);
}

const DraggableInfo *BoardButton::entry() const
{
    return m_view ? m_view->board().entry(m_dragId) : nullptr;
}

void BoardButton::setName(const QString &name)
{
    setText(name);
    setAccessibleName(name);
    update();
}

QString BoardButton::tileName(const QString &dragId, const QString &label)
{
    // Ids count from 0 and shown numbers from 1: a blank label with id "2" is called number 3. An
    // id that is not a number converts to 0 and gives number 1.
    const QString name = label.trimmed();
    return name.isEmpty() ? S::current().drag_tile_number(dragId.toInt() + 1) : name;
}

bool BoardButton::drawTilePicture(QPainter &painter, const QRect &box, const DraggableInfo &tile) const
{
    if (!m_view)
        return false;
    const QPixmap picture = QuestionPicture::load(QuestionPicture::fileOfPath(m_view->imageDirectory(), tile.imagePath));
    // Nothing has been painted at this point, so the caller can draw something else in the box.
    if (picture.isNull())
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(box, picture);
    return true;
}

void BoardButton::keyPressEvent(QKeyEvent *event)
{
    // QAbstractButton presses itself with Space; Enter is added here and goes no further.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
