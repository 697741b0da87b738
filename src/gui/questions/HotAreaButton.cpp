// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/HotAreaButton.h"

#include "core/l10n/S.h"
#include "core/pictures/HotAreaColors.h"
#include "core/pictures/PictureRows.h"
#include "gui/theme/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// An area's colour tells how it stands; the theme gives each meaning its colour.
QColor areaColor(quint32 stored)
{
    // Only the four named colours follow the theme; any other stored value is used as the ARGB
    // colour it holds.
    switch (stored) {
    case HotAreaColors::unselected:
        return Theme::color(ThemeRole::HotUnselected);
    case HotAreaColors::selected:
        return Theme::color(ThemeRole::HotSelected);
    case HotAreaColors::right:
        return Theme::color(ThemeRole::HotRight);
    case HotAreaColors::wrong:
        return Theme::color(ThemeRole::HotWrong);
    default:
        return QColor::fromRgba(stored);
    }
}

} // namespace

HotAreaButton::HotAreaButton(QuestionPtr question, Kind kind, int index, QWidget *parent)
    : QAbstractButton(parent)
    , m_question(std::move(question))
    , m_kind(kind)
    , m_index(index)
{
    // The object name counts from 0 while the name shown to the user counts from 1: hotArea0 is
    // area number 1.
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

Coordinate *HotAreaButton::area() const
{
    // The area is looked up anew on each call and points into the question's own list, so writes
    // go straight into the question. Use the pointer at once: a change of that list can invalidate
    // it.
    ImagesItems *image = PictureRows::answerImage(*m_question);
    if (!image)
        return nullptr;
    QList<Coordinate> &areas = m_kind == Kind::Selectable ? image->SelectedCoordinates : image->PlacedCoordinates;
    // An index past the end gives null, which callers treat as an area that is gone. The index
    // must not be negative.
    return m_index < areas.size() ? &areas[m_index] : nullptr;
}

void HotAreaButton::refresh()
{
    const Coordinate *coordinate = area();
    const bool clicked = coordinate && coordinate->clicked;
    if (isChecked() != clicked) {
        // Without the blocker setChecked() would run flip() and undo the stored state: with
        // `clicked` true and the button unchecked, checking it would turn `clicked` to false
        // again.
        const QSignalBlocker blocker(this);
        setChecked(clicked);
    }
    // A label that is missing or only blanks falls back to the numbered name.
    const QString label = coordinate ? coordinate->Label.value_or(QString()).trimmed() : QString();
    const QString name = label.isEmpty() ? S::current().hot_area_number(m_index + 1) : label;
    setText(name);
    setAccessibleName(name);
    update();
}

void HotAreaButton::flip()
{
    // The stored value is inverted, not copied from the button, and refresh() then sets the button
    // to match. If the area is gone, refresh() unchecks the button again; the signal is sent in
    // either case.
    if (Coordinate *coordinate = area())
        coordinate->clicked = !coordinate->clicked;
    refresh();
    emit areaToggled();
}

void HotAreaButton::keyPressEvent(QKeyEvent *event)
{
    // The base class presses a button on Space; Enter is added here and goes through click(), so
    // it ends in flip() like a mouse click.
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
    QColor colour = Theme::color(ThemeRole::HotRight);
    if (m_kind == Kind::Selectable) {
        // No null check is needed: area() has just found the coordinate in this same image.
        const ImagesItems *image = PictureRows::answerImage(*m_question);
        colour = areaColor(HotAreaColors::selectableColor(*coordinate, image->PlacedCoordinates,
                                                          ExamSessionService::instance().answerDisplay().visible));
    }
    QPainter painter(this);
    painter.setOpacity(HotAreaColors::opacity);
    painter.fillRect(rect(), colour);
    // Full opacity again, so the pressed shade and the focus frame are not thinned like the area's
    // colour.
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
