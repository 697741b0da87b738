// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/HotAreaButton.h"

#include "core/l10n/S.h"
#include "core/pictures/PictureRows.h"
#include "gui/questions/VerdictRoles.h"
#include "gui/theme/Theme.h"

#include <QKeyEvent>
#include <QPainter>

// Stands for one coordinate of the question's answer image, which is looked up by kind and index
// at each use instead of being kept as a pointer. A click lets Qt switch the checked state, and
// the toggled signal then asks the session to flip the stored `clicked`. The stored value is the
// one that counts: refresh() copies it back into the button. Painting reads the coordinate and the
// run's answer visibility afresh, so a change of either needs only a repaint.
HotAreaButton::HotAreaButton(ExamSessionService &session, ConstQuestionPtr question, qint64 position, Kind kind,
                             int index, QWidget *parent)
    : QAbstractButton(parent)
    , m_session(session)
    , m_question(std::move(question))
    , m_position(position)
    , m_kind(kind)
    , m_index(index)
{
    setObjectName(kind == Kind::Selectable ? QStringLiteral("hotArea%1").arg(index)
                                           : QStringLiteral("correctArea%1").arg(index));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(kind == Kind::Selectable ? Qt::StrongFocus : Qt::NoFocus);
    // A click and a screen reader's Toggle both change the state; refresh() shows the stored
    // state with the signals blocked.
    connect(this, &QAbstractButton::toggled, this, &HotAreaButton::flip);
    refresh();
}

const Coordinate *HotAreaButton::area() const
{
    const ImagesItems *image = m_question ? PictureRows::answerImage(*m_question) : nullptr;
    if (!image)
        return nullptr;
    // The kind chooses the list, so index 0 means the first selectable area for one button and the
    // first correct area for another. Only the upper bound is checked; the index must not be
    // negative.
    const QList<Coordinate> &areas = m_kind == Kind::Selectable ? image->SelectedCoordinates : image->PlacedCoordinates;
    return m_index < areas.size() ? &areas[m_index] : nullptr;
}

void HotAreaButton::refresh()
{
    const Coordinate *coordinate = area();
    const bool clicked = coordinate && coordinate->clicked;
    if (isChecked() != clicked) {
        // Without the blocker setChecked() would emit toggled, and flip() would change the very
        // answer that is being shown.
        const QSignalBlocker blocker(this);
        setChecked(clicked);
    }
    const QString label = coordinate ? coordinate->Label.value_or(QString()).trimmed() : QString();
    // Indexes start at 0 but names at 1: the area at index 0 with a missing or blank label is
    // called number 1.
    const QString name = label.isEmpty() ? S::current().hot_area_number(m_index + 1) : label;
    setText(name);
    setAccessibleName(name);
    update();
}

void HotAreaButton::flip()
{
    const HotAreaList list = m_kind == Kind::Selectable ? HotAreaList::selectable : HotAreaList::correct;
    // Qt has already switched the button when this runs, so a refused flip must be undone on
    // screen by reading the stored state again.
    if (!m_session.toggleArea(m_position, list, m_index))
        refresh();
}

void HotAreaButton::keyPressEvent(QKeyEvent *event)
{
    // Space is handled by QAbstractButton itself. click() sends Enter down the same path as the
    // mouse, through toggled to flip().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void HotAreaButton::paintEvent(QPaintEvent *)
{
    const Coordinate *coordinate = area();
    if (!coordinate)
        return;
    // A correct area is drawn only while answers are visible, as an expected area.
    ThemeRole role = VerdictRoles::role(VerdictRoles::Part::area, Verdict::right, true);
    if (m_kind == Kind::Selectable) {
        // The image needs no null check here, because area() found a coordinate in it just above.
        const ImagesItems *image = PictureRows::answerImage(*m_question);
        const bool visible = m_session.answerDisplay().visible;
        // While answers are hidden the verdict is neutral, so the colour shows only whether the
        // area is clicked and gives nothing away.
        const Verdict verdict = visible ? AnswerVerdict::area(*coordinate, *image) : Verdict::neutral;
        role = VerdictRoles::role(VerdictRoles::Part::area, verdict, coordinate->clicked);
    }
    QPainter painter(this);
    painter.setOpacity(VerdictRoles::areaOpacity);
    painter.fillRect(rect(), Theme::color(role));
    // Only the area's colour is see-through by the painter's opacity; the pressed shade brings its
    // own alpha, and the focus frame is drawn in full.
    painter.setOpacity(1);
    if (isDown()) {
        painter.fillRect(rect(), Theme::color(ThemeRole::Ink, 24));
    }
    if (hasFocus()) {
        QPen pen(Theme::color(ThemeRole::DragOutline), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
