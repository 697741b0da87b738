// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/DragDropEditor.h"

#include "core/authoring/AnswerPicture.h"
#include "core/authoring/DesignFile.h"
#include "core/authoring/DragDropSet.h"
#include "core/l10n/DesignerTexts.h"
#include "core/pictures/TilePictures.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/FileChooser.h"
#include "gui/designer/PictureImport.h"
#include "gui/designer/RectCanvas.h"
#include "gui/designer/UndoKeysToWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The values are page indices of m_details, so they must keep the order in which the constructor
// adds the pages: hint, tile form, box form.
enum DetailsPage { NothingChosen, TileChosen, BoxChosen };

// A tile stores its picture name without the extension and refresh adds ".jpg" again, so
// "tile-x.jpg" is stored as "tile-x". A name with another ending comes back unchanged.
QString stemOf(const QString &name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

} // namespace

// Builds the board canvas and its side panel, and wires them to the workspace. Canvas signals and
// field edits become edits of the question; the document's questionChanged signal then leads back
// to refresh, which redraws the canvas from the document. The canvas holds one flat list, the
// tiles first and the boxes after them, so the handlers below compare an index with tileCount() to
// tell which kind it means.
DragDropEditor::DragDropEditor(DesignWorkspace &workspace, const TilePictures &tiles, QWidget *parent)
    : QWidget(parent), m_workspace(workspace), m_tiles(tiles)
{
    setObjectName(QStringLiteral("dragDropEditor"));
    const DesignerTexts &t = DesignerTexts::current();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new RectCanvas(this);
    m_canvas->setObjectName(QStringLiteral("dragDropCanvas"));
    m_canvas->setAccessibleName(t.board_areas());
    m_canvas->setAccessibleDescription(t.canvas_keys_board());
    m_canvas->setMarkable(false);
    // Numbers here start at 1 and run through tiles and boxes together: with 3 tiles, number 3 is
    // the last tile and number 5 is box 2. The count is read at each call because edits move the
    // border between the two kinds.
    m_canvas->setItemNoun([this](int number, const RectCanvas::Item &item) {
        const DesignerTexts &t = DesignerTexts::current();
        const int tiles = tileCount();
        const QRect r = item.rect;
        return number <= tiles ? t.tile_accessible(number, item.label, r.x(), r.y(), r.width(), r.height())
                               : t.box_accessible(number - tiles, item.label, r.x(), r.y(), r.width(), r.height());
    });
    layout->addWidget(m_canvas, 1);

    auto *side = new QVBoxLayout;
    m_details = new QStackedWidget(this);
    m_details->addWidget(new QLabel(t.board_hint(), m_details));
    static_cast<QLabel *>(m_details->widget(NothingChosen))->setWordWrap(true);

    auto *tilePage = new QWidget(m_details);
    auto *tileForm = new QFormLayout(tilePage);
    m_tileLabel = new QLineEdit(tilePage);
    m_tileLabel->setObjectName(QStringLiteral("tileLabel"));
    m_tileLabel->setAccessibleName(t.tile_label());
    UndoKeysToWindow::install(m_tileLabel);
    m_tileText = new QLineEdit(tilePage);
    m_tileText->setObjectName(QStringLiteral("tileText"));
    m_tileText->setAccessibleName(t.tile_text());
    m_tileText->setPlaceholderText(t.tile_text_hint());
    UndoKeysToWindow::install(m_tileText);
    m_tilePicture = new QPushButton(t.tile_picture(), tilePage);
    m_tilePicture->setObjectName(QStringLiteral("tilePicture"));
    m_tilePicture->setAccessibleName(t.tile_picture());
    tileForm->addRow(t.tile_label(), m_tileLabel);
    tileForm->addRow(t.tile_text(), m_tileText);
    tileForm->addRow(QString(), m_tilePicture);
    m_details->addWidget(tilePage);

    auto *boxPage = new QWidget(m_details);
    auto *boxForm = new QFormLayout(boxPage);
    m_boxTile = new QComboBox(boxPage);
    m_boxTile->setObjectName(QStringLiteral("boxTile"));
    m_boxTile->setAccessibleName(t.box_tile());
    boxForm->addRow(t.box_tile(), m_boxTile);
    m_details->addWidget(boxPage);
    side->addWidget(m_details);

    auto button = [this, side](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(text);
        side->addWidget(b);
        return b;
    };
    m_addTile = button(QStringLiteral("addTile"), t.add_tile());
    m_addBox = button(QStringLiteral("addBox"), t.add_box());
    m_remove = button(QStringLiteral("removeBoardItem"), t.remove_board_item());
    m_makeBoard = button(QStringLiteral("makeBoard"), t.make_board());
    side->addStretch(1);
    layout->addLayout(side);

    // A rectangle marked on the canvas becomes a box, not a tile. It takes the first tile's label
    // to begin with, or an empty one when there are no tiles. Boxes come last in the list, so once
    // the edit has refreshed the canvas the new box is the last item.
    connect(m_canvas, &RectCanvas::addRequested, this, [this](const QRect &rect) {
        QString label;
        change([&](DragDropSet &set) {
            label = set.tiles.isEmpty() ? QString() : set.tiles.first().label;
            set.boxes.append({label, rect});
        });
        m_canvas->setCurrent(int(m_canvas->items().size()) - 1);
    });
    // With 3 tiles, item 1 is tiles[1] and item 4 is boxes[1]. The bounds check on the boxes
    // ignores an index past the end of the list.
    connect(m_canvas, &RectCanvas::changeRequested, this, [this](int i, const QRect &rect) {
        const int tiles = tileCount();
        change([&](DragDropSet &set) {
            if (i < tiles)
                set.tiles[i].rect = rect;
            else if (i - tiles < set.boxes.size())
                set.boxes[i - tiles].rect = rect;
        });
    });
    // Removing a tile leaves the boxes alone: a box that took it keeps the label.
    connect(m_canvas, &RectCanvas::removeRequested, this, [this](int i) {
        const int tiles = tileCount();
        change([&](DragDropSet &set) {
            if (i < tiles)
                set.tiles.removeAt(i);
            else if (i - tiles < set.boxes.size())
                set.boxes.removeAt(i - tiles);
        });
    });
    connect(m_canvas, &RectCanvas::currentChanged, this, &DragDropEditor::showCurrent);
    // textEdited fires for typing only, not for the setText in showCurrent, so filling the field
    // makes no edit. The merge key stays the same while one tile's label is typed, which lets the
    // keystrokes count as one step until closeStep.
    connect(m_tileLabel, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int i = m_canvas->current();
        change(
            [&](DragDropSet &set) {
                if (i < 0 || i >= set.tiles.size())
                    return;
                // Boxes that took this tile keep taking it under its new label.
                const QString old = set.tiles[i].label;
                // Boxes refer to a tile by its label, not its index. With boxes "A", "A" and "B",
                // changing tile "A" to "AB" gives "AB", "AB" and "B".
                for (DropBox &box : set.boxes) {
                    if (box.label == old)
                        box.label = text;
                }
                set.tiles[i].label = text;
            },
            QStringLiteral("tile-label-%1").arg(i));
    });
    // Leaving the field or pressing Return ends the run of merged keystrokes first, so that a
    // redraw of the tile's picture is a step apart from the typing.
    connect(m_tileLabel, &QLineEdit::editingFinished, this, [this] {
        m_workspace.closeStep();
        redrawIfStale(m_canvas->current());
    });
    // This text only draws a new picture for the tile; the label, and so the boxes that take the
    // tile, stay as they are. Blank text is ignored.
    connect(m_tileText, &QLineEdit::editingFinished, this, [this] {
        const int i = m_canvas->current();
        if (i >= 0 && i < tileCount() && !m_tileText->text().trimmed().isEmpty())
            setTileText(i, m_tileText->text().trimmed());
    });
    connect(m_tilePicture, &QPushButton::clicked, this, [this]() { chooseTilePicture(); });
    // activated fires only when the user picks an entry, so refilling the list in showCurrent does
    // not change the box.
    connect(m_boxTile, &QComboBox::activated, this, [this](int choice) {
        const int box = m_canvas->current() - tileCount();
        const QString label = m_boxTile->itemText(choice);
        change([&](DragDropSet &set) {
            if (box >= 0 && box < set.boxes.size())
                set.boxes[box].label = label;
        });
    });
    connect(m_addTile, &QPushButton::clicked, this, &DragDropEditor::addTile);
    connect(m_addBox, &QPushButton::clicked, m_canvas, &RectCanvas::addAtDefaultPlace);
    connect(m_remove, &QPushButton::clicked, m_canvas, &RectCanvas::removeCurrent);
    connect(m_makeBoard, &QPushButton::clicked, this, &DragDropEditor::makeBoard);
    connect(&m_workspace.document(), &DesignDocument::questionChanged, this, [this](int index) {
        if (index == m_index)
            refresh();
    });
    connect(&m_workspace.document(), &DesignDocument::pictureFolderChanged, this, &DragDropEditor::refresh);
}

// Gives the index where boxes begin in the canvas list. It is read from the document at each call
// rather than kept, so it holds after an undo too. Without a valid question it is 0.
int DragDropEditor::tileCount() const
{
    if (m_index < 0 || m_index >= m_workspace.document().questionCount())
        return 0;
    return int(DragDropSet::read(*m_workspace.document().exam().Questions.at(m_index)).tiles.size());
}

// The choice is cleared because an item index of one question means nothing in the next.
void DragDropEditor::showQuestion(int index)
{
    m_index = index;
    m_canvas->setCurrent(-1);
    refresh();
}

// Makes one edit of the board: reads the set out of the question, lets `edit` alter it and writes
// it back. Callers' lambdas capture locals by reference, so the edit has to run before this
// returns. Reading afresh inside the step keeps changes made since the last refresh.
void DragDropEditor::change(const std::function<void(DragDropSet &)> &edit, const QString &mergeKey)
{
    m_workspace.editQuestion(
        m_index,
        [&](Questions &q) {
            DragDropSet set = DragDropSet::read(q);
            edit(set);
            set.writeTo(q);
        },
        mergeKey, DesignerTexts::current().edit_board());
}

// Rebuilds the canvas from the document, which holds the only lasting copy of the board. The items
// must be appended as tiles first, then boxes, since the index arithmetic elsewhere depends on it.
// showCurrent comes last because it reads the new items.
void DragDropEditor::refresh()
{
    if (m_index < 0 || m_index >= m_workspace.document().questionCount())
        return;
    const Questions question = m_workspace.document().question(m_index);
    const QDir folder(m_workspace.document().pictureFolder());
    const int imageIndex = AnswerPicture::indexIn(question);
    QImage board;
    QSize size;
    if (imageIndex >= 0) {
        const ImagesItems &image = question.ImagesItems.at(imageIndex);
        // The size comes from the question, not from the picture file. When the file is missing or
        // unreadable the image is null, but the areas still have a board size to lie on. With no
        // answer picture the size stays empty and both add buttons are disabled.
        size = AnswerPicture::sizeOf(image);
        if (const QString name = image.PictureName.value_or(QString()); !name.isEmpty())
            board = QImageReader(folder.filePath(name)).read();
    }
    m_canvas->setPicture(board, size);
    const DragDropSet set = DragDropSet::read(question);
    QList<RectCanvas::Item> items;
    for (const DragTile &tile : set.tiles) {
        RectCanvas::Item item{tile.rect, tile.label, false, {}, {}};
        if (!tile.imgFileName.isEmpty())
            item.picture = QImageReader(folder.filePath(tile.imgFileName + QStringLiteral(".jpg"))).read();
        items.append(item);
    }
    for (int i = 0; i < set.boxes.size(); ++i)
        items.append({set.boxes.at(i).rect, set.boxes.at(i).label, false, {},
                      DesignerTexts::current().box_caption(i + 1, set.boxes.at(i).label)});
    m_canvas->setItems(items);
    m_addBox->setEnabled(!size.isEmpty());
    m_addTile->setEnabled(!size.isEmpty());
    showCurrent();
}

// Only pictures whose name begins with "tile-" are redrawn, so a tile without a picture, or with
// one under another name, is left alone. The name made from the label is compared with the stored
// one; when they match, nothing is written and no step is added. Box indices and -1 are turned
// away by the range check.
void DragDropEditor::redrawIfStale(int tile)
{
    // A tile the designer drew shows its label: drawn again when the label changed.
    if (m_index < 0 || tile < 0 || tile >= tileCount())
        return;
    const DragTile current = DragDropSet::read(m_workspace.document().question(m_index)).tiles.at(tile);
    const QString label = current.label.trimmed();
    if (label.isEmpty() || !current.imgFileName.startsWith(QLatin1String("tile-")))
        return;
    if (current.imgFileName != stemOf(TilePictures::tileName(label)))
        setTileText(tile, label);
}

// Shows the details page that fits the chosen item. It runs on a change of choice and after each
// refresh, so m_shownTile is compared first: the item just left is checked for a stale picture
// only when the choice has really moved.
void DragDropEditor::showCurrent()
{
    const int i = m_canvas->current();
    if (m_shownTile != i) {
        const int previous = m_shownTile;
        m_shownTile = i;
        // Not inside the refresh that called this: the redraw is an edit of its own.
        QTimer::singleShot(0, this, [this, previous] { redrawIfStale(previous); });
    }
    const int tiles = tileCount();
    m_filling = true;
    if (i < 0 || i >= m_canvas->items().size()) {
        m_details->setCurrentIndex(NothingChosen);
    } else if (i < tiles) {
        m_details->setCurrentIndex(TileChosen);
        // Each keystroke in the label comes back here through the refresh. Setting the same text
        // again would move the cursor to the end, so typing in the middle of a label would break.
        if (m_tileLabel->text() != m_canvas->items().at(i).label)
            m_tileLabel->setText(m_canvas->items().at(i).label);
    } else {
        m_details->setCurrentIndex(BoxChosen);
        m_boxTile->clear();
        QStringList labels;
        // Tiles may share a label, and a box stores only the label, so each is offered once: tiles
        // "A", "A", "B" give the choices "A" and "B".
        for (int t = 0; t < tiles; ++t) {
            if (!labels.contains(m_canvas->items().at(t).label))
                labels.append(m_canvas->items().at(t).label);
        }
        m_boxTile->addItems(labels);
        // indexOf gives -1 when no tile has the box's label, which leaves the combo box with
        // nothing chosen.
        m_boxTile->setCurrentIndex(int(labels.indexOf(m_canvas->items().at(i).label)));
    }
    m_remove->setEnabled(i >= 0);
    m_filling = false;
}

// Draws `text` as a tile picture and gives it to the tile. The file is written before the question
// is edited, because the refresh after the edit reads it from the folder. If the folder or file
// cannot be written, the message is sent and the question stays unchanged.
void DragDropEditor::setTileText(int tile, const QString &text)
{
    const TextTile drawn = m_tiles.tile(text);
    const QString folder = m_workspace.document().pictureFolder();
    const QString problem = QDir().mkpath(folder) ? DesignFile::writeWhole(QDir(folder).filePath(drawn.name), drawn.jpeg)
                                                  : QStringLiteral("%1: cannot create the folder").arg(folder);
    if (!problem.isEmpty()) {
        emit statusMessage(problem);
        return;
    }
    setTilePicture(tile, drawn.name, DesignerTexts::current().draw_tile());
}

// `picture` is the file name with its extension, while the tile keeps only the stem. The index is
// checked against the set as read inside the edit; callers make sure it is not negative.
void DragDropEditor::setTilePicture(int tile, const QString &picture, const QString &text)
{
    m_workspace.editQuestionWithPicture(
        m_index,
        [&](Questions &q) {
            DragDropSet set = DragDropSet::read(q);
            if (tile >= set.tiles.size())
                return;
            set.tiles[tile].imgFileName = stemOf(picture);
            set.writeTo(q);
        },
        picture, text);
}

// The question and tile are noted before the dialog opens, since both can change while it is up.
// Afterwards `self` is tested first: if the editor is gone, its members must not be touched. The
// result is dropped when another question is shown or the index is no longer a tile, which also
// covers a chosen box.
QCoro::Task<> DragDropEditor::chooseTilePicture()
{
    QPointer<DragDropEditor> self(this);
    const int index = m_index;
    const int tile = m_canvas->current();
    const DesignerTexts &t = DesignerTexts::current();
    const QString path = co_await FileChooser::openFile(this, QStringLiteral("tilePictureDialog"), t.tile_picture(),
                                                        t.picture_files_filter());
    if (!self || path.isEmpty() || index != m_index || tile < 0 || tile >= tileCount())
        co_return;
    const PictureImport::Result result = PictureImport::copyInto(m_workspace.document().pictureFolder(), path);
    if (result.name.isEmpty()) {
        emit statusMessage(result.error);
        co_return;
    }
    setTilePicture(tile, result.name, t.tile_picture());
}

void DragDropEditor::addTile()
{
    const QSize board = m_canvas->pictureSize();
    if (board.isEmpty())
        return;
    const int number = tileCount() + 1;
    const QString label = DesignerTexts::current().new_tile_label(number);
    // A tile keeps the drawn tiles' shape, at most a third of the board wide.
    QSize size = TilePictures::tileSize;
    // On a board 300 wide a tile is at most 100 wide, and its height shrinks in proportion.
    if (size.width() > board.width() / 3)
        size = size.scaled(board.width() / 3, board.height(), Qt::KeepAspectRatio);
    // Tiles stack down the left edge with gaps of 10. With a height of 40 the tops are 10, 60, 110
    // and so on. On a board 200 high the top is held at 160, so the fourth tile and later ones
    // share that place; a tile taller than the board starts at 0.
    const int top = 10 + (number - 1) * (size.height() + 10);
    const QRect rect(QPoint(10, std::min(top, std::max(0, board.height() - size.height()))), size);
    // The tile must be in the set before its picture is drawn, because setTilePicture ignores an
    // index past the end.
    change([&](DragDropSet &set) { set.tiles.append({label, QString(), rect}); });
    m_workspace.closeStep();
    setTileText(number - 1, label);
    // The new tile is the last tile, so it stands just before the boxes, whose indices have each
    // moved up by one.
    m_canvas->setCurrent(number - 1);
}

// Draws a new board picture with one box for each distinct tile label, replaces the question's
// boxes with those and moves the tiles to the places drawn for them. Tiles keep their labels and
// pictures.
void DragDropEditor::makeBoard()
{
    if (m_index < 0)
        return;
    const Questions old = m_workspace.document().question(m_index);
    DragDropSet set = DragDropSet::read(old);
    QStringList labels;
    for (const DragTile &tile : set.tiles) {
        if (!labels.contains(tile.label))
            labels.append(tile.label);
    }
    // Without tiles the board still gets one box, labelled as the first tile that addTile would
    // make.
    if (labels.isEmpty())
        labels.append(DesignerTexts::current().new_tile_label(1));
    // The board writes a number beside each box, never the tile that belongs there.
    QStringList prompts;
    for (int i = 0; i < labels.size(); ++i)
        prompts.append(QString::number(i + 1));
    // Tiles "A", "A", "B" give two prompts but three tile places. The larger count matters when
    // there are no tiles: one label then still gets one place.
    const TileBoard drawn = m_tiles.board(prompts, std::max<qsizetype>(set.tiles.size(), labels.size()));
    const QString folder = m_workspace.document().pictureFolder();
    // The name depends on the question's ID, or on its position from 1 when it has none, so making
    // the board again writes to the same file.
    const QString name = QStringLiteral("board-q%1.jpg").arg(old.ID.value_or(m_index + 1));
    const QString problem = QDir().mkpath(folder) ? DesignFile::writeWhole(QDir(folder).filePath(name), drawn.jpeg)
                                                  : QStringLiteral("%1: cannot create the folder").arg(folder);
    if (!problem.isEmpty()) {
        emit statusMessage(problem);
        return;
    }
    // The earlier boxes are dropped, not merged. Box 1 takes the first distinct label, box 2 the
    // second, matching the numbers on the picture.
    set.boxes.clear();
    for (int i = 0; i < labels.size() && i < drawn.boxes.size(); ++i)
        set.boxes.append({labels.at(i), drawn.boxes.at(i)});
    for (int i = 0; i < set.tiles.size() && i < drawn.tilePlaces.size(); ++i)
        set.tiles[i].rect = drawn.tilePlaces.at(i);
    // The picture, boxes and tile places go in as one step, so undoing it cannot leave boxes that
    // belong to a different board.
    m_workspace.editQuestionWithPicture(
        m_index,
        [&](Questions &q) {
            AnswerPicture::use(q, name, drawn.size);
            set.writeTo(q);
        },
        name, DesignerTexts::current().make_board());
}
