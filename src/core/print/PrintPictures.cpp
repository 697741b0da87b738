// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PrintPictures.h"

#include "core/pictures/DragDropBoard.h"
#include "core/scoring/AnswerVerdict.h"
#include "core/pictures/InteractiveImageLayout.h"
#include "core/scoring/AnswerVerdict.h"
#include "core/scoring/ExamScoringService.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

// The picture decoded at `size` (device pixels), or smaller when the file is smaller: the PDF
// scales it up, so no pixel is made twice.
QImage decodeAt(PrintPictures::Cache &cache, const QString &file, QSize size)
{
    // The size is part of the key, so one file printed at two sizes is decoded and kept twice.
    const QString key = file + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height());
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // Only shrinks: a 2000x1000 file asked for at 500x500 is decoded at 500x250, while a 300x200
    // file keeps its own size.
    if (natural.isValid() && (natural.width() > size.width() || natural.height() > size.height()))
        reader.setScaledSize(natural.scaled(size, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    // A failed read is stored too, as a null image, so an unreadable file is tried only once per
    // size.
    cache.insert(key, image);
    return image;
}

// Drawn at the top left of `box`, reduced to fit it without distortion.
void drawFitted(QPainter &painter, const QImage &image, const QRectF &box)
{
    if (image.isNull() || box.isEmpty())
        return;
    // Scales both ways: an image that decodeAt returned smaller than the box is enlarged here to
    // fill it.
    const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(box.topLeft(), size), image);
}

// Rounds up and keeps both sides at 1 or more, so a very thin picture never asks for an empty
// image: 0.4 x 120.2 becomes 1 x 121.
QSize pixels(const QSizeF &size)
{
    return QSize(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
}

// The size of an answer image on paper and the factor that takes the coordinates stored with it to
// the same scale.
struct Geometry
{
    QSizeF shown; // device pixels
    qreal factor = 1; // device pixels per image pixel
};

// Where the question's answer image goes within `width`; none without one, or at no size.
std::optional<Geometry> geometryOf(const Questions &question, qreal width, qreal pictureScale)
{
    const ImagesItems *image = ExamScoringService::_findAnswerImage(question.ImagesItems);
    if (!image)
        return std::nullopt;
    // The layout works in unscaled units, so the width is divided by pictureScale first and the
    // result multiplied back. With a width of 1200 and a pictureScale of 3 it lays out for 400; a
    // layout scale of 0.5 then gives a factor of 1.5.
    const InteractiveImageLayout layout = computeInteractiveImageLayout(width / pictureScale, double(image->Height.value_or(0)),
                                                                        double(image->Width.value_or(0)));
    const Geometry geometry{QSizeF(layout.shownWidth, layout.shownHeight) * pictureScale, layout.scale * pictureScale};
    if (geometry.shown.isEmpty())
        return std::nullopt;
    return geometry;
}

} // namespace

// Only a reference to the style is kept, so the style must outlive this object. The add methods
// copy what their painters need from it.
PrintPictures::PrintPictures(const PrintStyle &style, QString imageDirectory)
    : m_style(style)
    , m_imageDirectory(std::move(imageDirectory))
{
}

void PrintPictures::addPlain(PrintBlock &block, const QString &file, qreal width)
{
    if (file.isEmpty())
        return;
    // Asks for the size alone, without decoding the picture, because the block needs the height
    // now and the pixels only when it is painted.
    const QSize natural = QImageReader(file).size();
    if (!natural.isValid() || natural.isEmpty())
        return;
    QSizeF size = QSizeF(natural) * m_style.pictureScale();
    // Passing the picture's own height as the limit lets only the width take effect: 800x600 in a
    // column of 400 becomes 400x300.
    if (size.width() > width)
        size = size.scaled(width, size.height(), Qt::KeepAspectRatio);
    // The painter captures everything by value, the cache as a shared pointer, so it does not
    // depend on this object when it runs.
    block.addItem(size.height(), [cache = m_decoded, file, size](QPainter &painter, QPointF topLeft) {
        painter.drawImage(QRectF(topLeft, size), decodeAt(*cache, file, pixels(size)));
    });
}

// Measures now and paints later, in layers: the picture, the fills of the right areas, the
// outlines of all selectable areas, then the candidate's marks on top.
void PrintPictures::addHotArea(PrintBlock &block, const QuestionPtr &question, const QString &file, Marks marks, qreal width)
{
    const std::optional<Geometry> placed = geometryOf(*question, width, m_style.pictureScale());
    if (!placed)
        return;
    const Geometry geometry = *placed;
    const PrintPalette palette = m_style.palette();
    // At least one device pixel, so the outline does not fall below a pixel on a coarse device.
    const qreal thin = std::max<qreal>(1, m_style.points(0.75));
    const qreal thick = m_style.points(2.25);
    block.addItem(geometry.shown.height(), [cache = m_decoded, question, file, marks, geometry, palette, thin,
                                            thick](QPainter &painter, QPointF topLeft) {
        // Looked up again in the question the painter holds. geometryOf has already found this
        // image, so the question must keep it until painting.
        const ImagesItems *image = ExamScoringService::_findAnswerImage(question->ImagesItems);
        // Stored coordinates are in image pixels: with a factor of 1.5, a PlaceX of 100 lies 150
        // device pixels right of topLeft.
        const auto place = [&](const Coordinate &area) {
            return QRectF(topLeft.x() + qreal(area.PlaceX.value_or(0)) * geometry.factor,
                          topLeft.y() + qreal(area.PlaceY.value_or(0)) * geometry.factor,
                          qreal(area.SizeWidth.value_or(0)) * geometry.factor, qreal(area.SizeHeight.value_or(0)) * geometry.factor);
        };
        if (!file.isEmpty())
            drawFitted(painter, decodeAt(*cache, file, pixels(geometry.shown)), QRectF(topLeft, geometry.shown));
        // drawRect fills with the current brush, so a brush left from earlier painting would cover
        // the picture.
        painter.setBrush(Qt::NoBrush);
        if (marks.right) {
            QColor fill = palette.right;
            // Translucent, so the picture stays readable under the fill.
            fill.setAlphaF(0.35);
            for (const Coordinate &area : image->PlacedCoordinates)
                painter.fillRect(place(area), fill);
        }
        for (const Coordinate &area : image->SelectedCoordinates) {
            painter.setPen(QPen(palette.ink, thin));
            painter.drawRect(place(area));
        }
        if (!marks.chosen)
            return;
        // A second pass, so that no thin outline is drawn over a thick mark of a neighbouring
        // area.
        for (const Coordinate &area : image->SelectedCoordinates) {
            if (!area.clicked)
                continue;
            // A wrong choice gets its own colour only when the right answers are shown as well;
            // otherwise every clicked area looks the same.
            const bool wrong = marks.right && !AnswerVerdict::isExpectedArea(area, *image);
            const QColor color = wrong ? palette.wrong : palette.chosen;
            const QRectF rect = place(area);
            painter.setPen(QPen(color, thick));
            painter.setBrush(Qt::NoBrush);
            // The pen is centred on the line, so moving each side in by half its width keeps the
            // whole stroke inside the area.
            painter.drawRect(rect.adjusted(thick / 2, thick / 2, -thick / 2, -thick / 2));
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            // Three pen widths, but at most half of either side: with a pen of 6 in an area of 20
            // x 60 the dot is 10 across.
            const qreal dot = std::min({thick * 3, rect.width() / 2, rect.height() / 2});
            painter.drawEllipse(QRectF(rect.topLeft() + QPointF(thick, thick), QSizeF(dot, dot)));
        }
    });
}

namespace {

void drawTile(QPainter &painter, PrintPictures::Cache &cache, const DraggableInfo &tile, const QRectF &box, const PrintPalette &palette,
              const QFont &font)
{
    // An empty path and an unreadable file both end in a null image and so in the label text
    // below.
    const QImage image = tile.imagePath.isEmpty() ? QImage() : decodeAt(cache, tile.imagePath, pixels(box.size()));
    if (!image.isNull()) {
        const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
        return;
    }
    // No tile picture: its label in a grey box, so the answer still reads.
    painter.fillRect(box, palette.rule.lighter(125));
    painter.setPen(palette.ink);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, tile.labelText);
}

// The tile that the verdict counts right in this target: the one whose label it holds.
const DraggableInfo *rightTile(const DragDropBoard &board, const DraggableInfo &target, const QList<const DraggableInfo *> &labels)
{
    const ImagesItems *image = board.answerImage();
    // Links the target to its entry in PlacedCoordinates; the range is checked because at() needs
    // a valid index.
    const qsizetype index = target.coordIndex.toLongLong();
    if (!image || index < 0 || index >= image->PlacedCoordinates.size())
        return nullptr;
    for (const DraggableInfo *label : labels) {
        // Tries each label on a copy of the target and asks the same rule that scoring uses, so
        // the answer key agrees with the verdict. If several tiles bear the same text, the first
        // one is taken.
        Coordinate holding = image->PlacedCoordinates.at(index);
        holding.receiveLabel = label->labelText;
        if (AnswerVerdict::holdsItsLabel(holding))
            return label;
    }
    return nullptr;
}

} // namespace

// Paints the picture, then the tiles at their home places, then the target boxes over them. The
// board is built once here and shared with the painter.
void PrintPictures::addBoard(PrintBlock &block, const QuestionPtr &question, const QString &file, Marks marks, qreal width)
{
    const std::optional<Geometry> placed = geometryOf(*question, width, m_style.pictureScale());
    if (!placed)
        return;
    const Geometry geometry = *placed;
    auto board = std::make_shared<DragDropBoard>(question, m_imageDirectory);
    // Built at the factor of the printed image, so the positions need only the topLeft offset when
    // painted.
    board->build(geometry.factor, true);
    const PrintPalette palette = m_style.palette();
    const qreal thin = std::max<qreal>(1, m_style.points(0.75));
    const qreal thick = m_style.points(2.25);
    const QFont font = m_style.font(8);
    block.addItem(geometry.shown.height(), [cache = m_decoded, board, file, marks, geometry, palette, thin, thick,
                                            font](QPainter &painter, QPointF topLeft) {
        if (!file.isEmpty())
            drawFitted(painter, decodeAt(*cache, file, pixels(geometry.shown)), QRectF(topLeft, geometry.shown));
        const auto boxOf = [&](const DraggableInfo &info) { return QRectF(topLeft.x() + info.left, topLeft.y() + info.top, info.width, info.height); };
        QList<const DraggableInfo *> labels;
        for (const DraggableInfo &info : board->draggableInfos()) {
            if (!info.isTarget)
                labels.append(&info);
        }
        for (const DraggableInfo *label : labels) {
            // Without marks.chosen even a moved tile is drawn at its home place, so an answer key
            // or blank board does not reveal the candidate's moves.
            if (marks.chosen && label->moved) {
                // A tile the candidate placed leaves a white gap, as on the screen.
                painter.fillRect(boxOf(*label), Qt::white);
                painter.setPen(QPen(palette.rule, thin, Qt::DashLine));
                painter.drawRect(boxOf(*label));
            } else {
                drawTile(painter, *cache, *label, boxOf(*label), palette, font);
            }
        }
        for (const DraggableInfo &target : board->draggableInfos()) {
            if (!target.isTarget)
                continue;
            const QRectF box = boxOf(target);
            const DraggableInfo *tile = nullptr;
            QColor frame = palette.ink;
            qreal frameWidth = thin;
            // The candidate's tiles take precedence: with both marks set, the boxes keep what was
            // dropped and marks.right only colours the frames. A box left empty keeps its thin ink
            // frame.
            if (marks.chosen) {
                tile = board->heldLabel(target);
                if (tile && marks.right) {
                    frame = target.color.verdict == Verdict::wrong ? palette.wrong : palette.right;
                    frameWidth = thick;
                }
            } else if (marks.right) {
                tile = rightTile(*board, target, labels);
                frame = palette.right;
                frameWidth = thick;
            }
            // White first, to hide the picture under the box, and the frame last, so the tile
            // cannot cover it.
            painter.fillRect(box, Qt::white);
            if (tile)
                drawTile(painter, *cache, *tile, box, palette, font);
            painter.setPen(QPen(frame, frameWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
        }
    });
}
