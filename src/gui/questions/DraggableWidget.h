// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/pictures/DragDropBoard.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class DragDropPicture;
class DragTile;
class ExamSessionService;
class QMimeData;
class QPushButton;

// The question area of a drag-and-drop question: the question text, in which each line showing
// the answer image is the picture with its tiles and targets and a Reset button under it. Every
// drop and Reset is asked of the run session, which writes it into the question's coordinates;
// the picture is built again when the session says that the answer changed. The question at
// its position is read only; the board keeps what the view knows while it lives.
//
// With the mouse a tile is dragged onto a target; from the keyboard a tile is picked with Space,
// a target chosen with Tab and the tile placed with Space, Escape putting it back.
class DraggableWidget : public QWidget
{
    Q_OBJECT
public:
    // The question at `position` of the run of `session`.
    DraggableWidget(ExamSessionService &session, qint64 position, QWidget *parent = nullptr);
    // A view of the same question built again (the eye or the bookmark was pressed): it goes on
    // with `earlier`'s board, so the build is not a first one and the targets keep their colours.
    DraggableWidget(ExamSessionService &session, qint64 position, const DragDropBoard &earlier,
                    QWidget *parent = nullptr);

    static const QString dragMimeType;

    const DragDropBoard &board() const { return m_board; }
    // Where the run's pictures are.
    QString imageDirectory() const;
    const QList<DragDropPicture *> &pictures() const { return m_pictures; }
    const QList<QPushButton *> &resetButtons() const { return m_resetButtons; }
    std::optional<QString> pickedLabel() const { return m_picked; }

    // The data a dragged tile carries: this view's mark and the label's number.
    QMimeData *dragData(const QString &labelDragId) const;
    // The label number in `data` when it comes from a tile of this view.
    std::optional<QString> draggedLabel(const QMimeData *data) const;

    // A tile picked up from the keyboard (or clicked); picking another puts the first one back.
    void pickLabel(const QString &labelDragId);
    // Places the picked tile on the target; nothing when no tile is picked.
    void placePicked(const QString &targetDragId);
    void cancelPick();

    // A mouse drag of the tile grabbed at `grabPosition` (in the tile), run to its end.
    void dragTile(DragTile *tile, const QPoint &grabPosition);
    // A tile dropped on a target.
    void dropLabel(const QString &labelDragId, const QString &targetDragId);
    // Takes every tile back and clears the recorded answer.
    void resetDrag();

signals:
    // A mouse drag of a tile begins; the tile is away from its place until it ends.
    void dragStarted(const QString &labelDragId);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DraggableWidget(ExamSessionService &session, qint64 position, QWidget *parent, const DragDropBoard *earlier);
    // Asks the run session to place the label on the target; false when nothing was placed.
    bool place(const QString &labelDragId, const QString &targetDragId);
    QWidget *makePicture(const QString &pictureName);
    double currentScale() const;
    void rebuild();
    void rescale();

    ExamSessionService &m_session;
    qint64 m_position;
    ConstQuestionPtr m_question;
    DragDropBoard m_board;
    QString m_token;
    QList<DragDropPicture *> m_pictures;
    QList<QPushButton *> m_resetButtons;
    std::optional<QString> m_picked;
};
