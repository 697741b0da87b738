// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/ExamSessionService.h"
#include "gui/questions/DraggableWidget.h"

#include "core/l10n/S.h"
#include "gui/questions/DragDropPicture.h"
#include "gui/questions/DragTile.h"
#include "gui/questions/DropTarget.h"
#include "gui/questions/PictureQuestionRows.h"
#include "gui/questions/QuestionPicture.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <utility>

// Runs a drag-and-drop question, with the mouse or from the keyboard. m_board holds where labels
// are and which one is away, while the session holds the recorded answer. A move first marks the
// label as away on the board, then place() asks the session to record it; the session's
// answerChanged leads to rebuild(), which works the board out again and redraws tiles and targets.
// When nothing was recorded, the methods here call rebuild() themselves.
const QString DraggableWidget::dragMimeType = QStringLiteral("application/x-quizmere-drag-label");

DraggableWidget::DraggableWidget(ExamSessionService &session, qint64 position, QWidget *parent)
    : DraggableWidget(session, position, parent, nullptr)
{
}

DraggableWidget::DraggableWidget(ExamSessionService &session, qint64 position, const DragDropBoard &earlier,
                                 QWidget *parent)
    : DraggableWidget(session, position, parent, &earlier)
{
}

// An earlier board is copied when it belongs to the very same question object, compared by
// address; otherwise a new one is made, with an empty question standing in for a missing one. The
// initialiser of m_board reads m_question, so m_question has to be declared before it.
DraggableWidget::DraggableWidget(ExamSessionService &session, qint64 position, QWidget *parent,
                                 const DragDropBoard *earlier)
    : QWidget(parent)
    , m_session(session)
    , m_position(position)
    , m_question(session.showQuestion(position))
    , m_board(earlier && &earlier->question() == m_question.get()
                  ? *earlier
                  : DragDropBoard(m_question ? m_question : std::make_shared<const Questions>(),
                                  session.imageDirectory()))
    , m_token(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(QStringLiteral("DraggableWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_question)
        PictureQuestionRows::add(layout, *m_question, m_session.imageDirectory(), [this](const QString &name) { return makePicture(name); });
    connect(&m_session, &ExamSessionService::answerChanged, this, [this](qint64 changed) {
        if (changed == m_position)
            rebuild();
    });
    rebuild();
}

// The board turns the two ids into the indexes the session records, or gives nothing when the pair
// is no valid placement. On true the callers do not rebuild, as they count on answerChanged for
// that.
bool DraggableWidget::place(const QString &labelDragId, const QString &targetDragId)
{
    const std::optional<DragDropBoard::TilePlacement> placement = m_board.placement(labelDragId, targetDragId);
    return placement
           && m_session.placeTile(m_position, placement->labelIndex, placement->targetIndex);
}

QWidget *DraggableWidget::makePicture(const QString &pictureName)
{
    auto *column = new QWidget(this);
    auto *columnLayout = new QVBoxLayout(column);
    // The page's side margins are the only ones: the picture may use the page width less them.
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(8);
    auto *picture = new DragDropPicture(this, QuestionPicture::file(m_session.imageDirectory(), pictureName), column);
    columnLayout->addWidget(picture);
    auto *reset = new QPushButton(S::current().reset(), column);
    reset->setObjectName(QStringLiteral("resetDrag"));
    reset->setAccessibleName(S::current().reset());
    columnLayout->addWidget(reset, 0, Qt::AlignLeft);
    connect(reset, &QPushButton::clicked, this, &DraggableWidget::resetDrag);
    connect(picture, &DragDropPicture::resized, this, &DraggableWidget::rescale);
    // Both lists grow together, so picture i and Reset button i belong together; rebuild() relies
    // on this.
    m_pictures.append(picture);
    m_resetButtons.append(reset);
    return column;
}

double DraggableWidget::currentScale() const
{
    // One scale serves the whole board, taken from the first picture; without pictures it is 1.
    return m_pictures.isEmpty() ? 1.0 : m_pictures.first()->imageLayout().scale;
}

// One build of the pictures: the board's bookkeeping, then the tiles and targets drawn from it.
void DraggableWidget::rebuild()
{
    if (m_pictures.isEmpty())
        return;
    // The board comes first, because the tiles and targets look up their entries in it when they
    // refresh.
    m_board.build(currentScale(), m_session.answerDisplay().visible);
    for (qsizetype i = 0; i < m_pictures.size(); ++i) {
        DragDropPicture *picture = m_pictures[i];
        picture->refresh();
        // Tab goes through the tiles and the targets before the Reset button under them.
        QWidget *last = picture->targets().isEmpty() ? nullptr : picture->targets().last();
        if (!last && !picture->tiles().isEmpty())
            last = picture->tiles().last();
        if (last)
            setTabOrder(last, m_resetButtons[i]);
    }
}

// A new size moves the items but changes no placement, so the board is rescaled and not built
// again.
void DraggableWidget::rescale()
{
    m_board.rescale(currentScale());
    for (DragDropPicture *picture : std::as_const(m_pictures))
        picture->placeItems();
}

QMimeData *DraggableWidget::dragData(const QString &labelDragId) const
{
    auto *data = new QMimeData;
    // The data is the view's token, a space and the label's id: token T and label 3 give "T 3".
    // The token is new for each view, so draggedLabel() can refuse a label dragged from another
    // one.
    data->setData(dragMimeType, (m_token + QLatin1Char(' ') + labelDragId).toUtf8());
    return data;
}

std::optional<QString> DraggableWidget::draggedLabel(const QMimeData *data) const
{
    if (!data || !data->hasFormat(dragMimeType))
        return std::nullopt;
    const QStringList parts = QString::fromUtf8(data->data(dragMimeType)).split(QLatin1Char(' '));
    // Exactly two parts are accepted, so an id must not contain a space.
    if (parts.size() != 2 || parts.first() != m_token)
        return std::nullopt;
    const DraggableInfo *label = m_board.entry(parts.last());
    // The id must still name an entry of this board, and one that is a label, not a target.
    if (!label || label->isTarget)
        return std::nullopt;
    return parts.last();
}

void DraggableWidget::pickLabel(const QString &labelDragId)
{
    const DraggableInfo *label = m_board.entry(labelDragId);
    if (!label || label->isTarget)
        return;
    // Picking the same label a second time puts it back.
    if (m_picked == labelDragId) {
        cancelPick();
        return;
    }
    // One label at a time can be picked, so the earlier one goes back first; the rebuild at the
    // end shows both changes.
    if (m_picked)
        m_board.dropOutside(*m_picked);
    m_picked = labelDragId;
    m_board.startDrag(labelDragId);
    rebuild();
}

void DraggableWidget::placePicked(const QString &targetDragId)
{
    if (!m_picked)
        return;
    // Cleared before place(), so that whatever answerChanged sets off during the call finds no
    // label picked.
    const QString label = *std::exchange(m_picked, std::nullopt);
    if (place(label, targetDragId))
        return;
    // The placement was refused, so the label returns to its own place and no signal will redraw
    // it.
    m_board.dropOutside(label);
    rebuild();
}

void DraggableWidget::cancelPick()
{
    if (!m_picked)
        return;
    m_board.dropOutside(*std::exchange(m_picked, std::nullopt));
    rebuild();
}

void DraggableWidget::dragTile(DragTile *tile, const QPoint &grabPosition)
{
    const QString labelDragId = tile->dragId();
    const DraggableInfo *label = m_board.entry(labelDragId);
    if (!label)
        return;
    // A label picked from the keyboard is put back first, so two labels are never away at once.
    if (m_picked)
        cancelPick();
    // A placed label drags an empty tile: it stays where it is.
    QPixmap picture(tile->size().expandedTo(QSize(1, 1)));
    // The content of a new pixmap is undefined until filled. Its size is at least 1 by 1, because
    // a null pixmap cannot be painted on.
    picture.fill(Qt::transparent);
    if (!label->placed) {
        const QPixmap tilePicture = QuestionPicture::load(QuestionPicture::fileOfPath(m_session.imageDirectory(), label->imagePath));
        if (!tilePicture.isNull()) {
            QPainter painter(&picture);
            painter.drawPixmap(picture.rect(), tilePicture);
        } else {
            // Without a picture file the tile is copied as it looks on screen. This has to happen
            // before startDrag() and the rebuild, after which the tile is drawn as a gap.
            picture = tile->grab();
        }
    }
    m_board.startDrag(labelDragId);
    rebuild();

    // The signal's receivers and the event loop inside exec() may delete this view, so the pointer
    // is checked after each before a member is touched.
    QPointer<DraggableWidget> self(this);
    auto *drag = new QDrag(tile);
    drag->setMimeData(dragData(labelDragId));
    drag->setPixmap(picture);
    drag->setHotSpot(grabPosition);
    emit dragStarted(labelDragId);
    if (!self)
        return;
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    if (!self)
        return;
    // IgnoreAction means that nothing accepted the drop, so the label goes back. After another
    // result the board is left as the drop made it.
    if (result == Qt::IgnoreAction) {
        m_board.dropOutside(labelDragId);
        rebuild();
    }
}

void DraggableWidget::dropLabel(const QString &labelDragId, const QString &targetDragId)
{
    // A label that was picked from the keyboard and is now dropped must not stay picked, or a
    // later placePicked() would place it again.
    if (m_picked == labelDragId)
        m_picked.reset();
    if (!place(labelDragId, targetDragId))
        rebuild();
}

void DraggableWidget::resetDrag()
{
    m_picked.reset();
    m_board.reset();
    // The local state is cleared before the session is asked, so a rebuild set off by
    // answerChanged already starts from the reset board. On false the rebuild is done here.
    if (!m_session.takeBackTiles(m_position))
        rebuild();
}

bool DraggableWidget::event(QEvent *event)
{
    // Escape puts a picked tile back before any shortcut of the screen around sees the key.
    if (event->type() == QEvent::ShortcutOverride && m_picked
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press instead of a
        // shortcut, and keyPressEvent() then puts the tile back.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void DraggableWidget::keyPressEvent(QKeyEvent *event)
{
    // With nothing picked, Escape goes to the base class and so on to the parent widgets.
    if (event->key() == Qt::Key_Escape && m_picked) {
        cancelPick();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString DraggableWidget::imageDirectory() const
{
    return m_session.imageDirectory();
}
