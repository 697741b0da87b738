// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/HotAreaPicture.h"

#include "core/pictures/PictureRows.h"
#include "gui/questions/HotAreaButton.h"
#include "gui/questions/QuestionPicture.h"

#include <QPainter>

#include <cmath>

// Draws the answer image at the width it is given and keeps a button over it for each coordinate
// of the question. The buttons are made once, here; later only their state, geometry and
// visibility change. The height asked for, the painted picture and the button boxes all come from
// layoutFor(), which keeps them in line with each other. refresh() serves a changed answer or
// answer visibility, while a new size needs only placeAreas().
HotAreaPicture::HotAreaPicture(ExamSessionService &session, ConstQuestionPtr question, qint64 position,
                               const QString &pictureFile, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_question(std::move(question))
    , m_picture(QuestionPicture::load(pictureFile))
{
    setObjectName(QStringLiteral("hotAreaPicture"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The correct areas first, so the selectable areas lie above them and take the clicks.
    if (const ImagesItems *image = PictureRows::answerImage(*m_question)) {
        for (int i = 0; i < image->PlacedCoordinates.size(); ++i)
            m_correctAreas.append(new HotAreaButton(m_session, m_question, position, HotAreaButton::Kind::Correct, i, this));
        for (int i = 0; i < image->SelectedCoordinates.size(); ++i)
            m_areas.append(new HotAreaButton(m_session, m_question, position, HotAreaButton::Kind::Selectable, i, this));
    }
    refresh();
}

InteractiveImageLayout HotAreaPicture::layoutFor(int width) const
{
    const ImagesItems *image = PictureRows::answerImage(*m_question);
    if (!image)
        return computeInteractiveImageLayout(width, 0, 0);
    // The stored height is passed before the stored width, and a missing value counts as 0.
    return computeInteractiveImageLayout(width, double(image->Height.value_or(0)), double(image->Width.value_or(0)));
}

InteractiveImageLayout HotAreaPicture::imageLayout() const
{
    return layoutFor(width());
}

int HotAreaPicture::heightForWidth(int width) const
{
    // Rounded up so that the last part of a pixel row is not cut off: a shown height of 200.2 asks
    // for 201.
    return int(std::ceil(layoutFor(width).shownHeight));
}

QSize HotAreaPicture::sizeHint() const
{
    // The hint is worked out from width 0 instead of the current width, so it does not change as
    // the widget is resized.
    const InteractiveImageLayout natural = layoutFor(0);
    return {int(std::ceil(natural.shownWidth)), int(std::ceil(natural.shownHeight))};
}

void HotAreaPicture::refresh()
{
    for (HotAreaButton *area : std::as_const(m_correctAreas) + m_areas)
        area->refresh();
    // Placing belongs to a refresh too, since the correct areas appear or vanish with the answers.
    placeAreas();
    update();
}

void HotAreaPicture::placeAreas()
{
    const InteractiveImageLayout layout = imageLayout();
    const QRectF box(0, 0, layout.shownWidth, layout.shownHeight);
    const bool answersVisible = m_session.answerDisplay().visible;
    for (HotAreaButton *area : std::as_const(m_correctAreas) + m_areas) {
        const Coordinate *coordinate = area->area();
        // Areas are cut to the picture: what lies outside it cannot be shown or clicked.
        const QRectF shown = coordinate ? layout.place(*coordinate).normalized().intersected(box) : QRectF();
        // toAlignedRect() rounds outwards, so a span from 10.4 to 20.2 becomes 10 to 21 and no
        // part of the area is lost.
        area->setGeometry(shown.toAlignedRect());
        const bool drawn = area->kind() == HotAreaButton::Kind::Selectable || answersVisible;
        area->setVisible(drawn && !shown.isEmpty());
    }
}

void HotAreaPicture::resizeEvent(QResizeEvent *)
{
    placeAreas();
}

void HotAreaPicture::paintEvent(QPaintEvent *)
{
    // Worked out from the current width with the same call as in placeAreas(), so the picture
    // stays under its buttons.
    const InteractiveImageLayout layout = imageLayout();
    QPainter painter(this);
    QuestionPicture::paint(painter, m_picture, QRectF(0, 0, layout.shownWidth, layout.shownHeight), true);
}
