// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/painted/TextTilePainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextLayout>

namespace {

// The colours of the pictures themselves (exam content, not the program's screens).
const QColor paper(0xFF, 0xFF, 0xFF);
const QColor tileFill(0xE8, 0xF0, 0xFE);
const QColor tileEdge(0x3C, 0x5A, 0x99);
const QColor boxEdge(0x60, 0x60, 0x60);
const QColor ink(0x20, 0x20, 0x20);

constexpr int margin = 16;
constexpr int gap = 12;
constexpr int labelWidth = 360;
constexpr int padding = 6;
constexpr int largestPixels = 16;
constexpr int smallestPixels = 10;
constexpr int jpegQuality = 90;

QFont fontOf(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// The text broken into lines of at most width pixels; at most as many lines as fit into height.
// The last line kept ends in "…" when text is left over.
struct Wrapped
{
    QStringList lines;
    int lineHeight = 0;
    bool complete = true;
};

Wrapped wrap(const QString &text, const QFont &font, int width, int height)
{
    Wrapped wrapped;
    const QFontMetrics metrics(font);
    wrapped.lineHeight = metrics.lineSpacing();
    // The number of lines that fit, at least one: a 44 pixel box with 18 pixel lines has room for
    // 2. The inner max prevents a division by zero.
    const int room = std::max(1, height / std::max(1, wrapped.lineHeight));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width decides how much text the line takes, so it must come before the
        // line's length is read or the next line is created.
        line.setLineWidth(width);
        // A further line after the room is used up means that text is left over. The room is at
        // least 1, so there is a last line to shorten.
        if (wrapped.lines.size() == room) {
            wrapped.complete = false;
            QString &last = wrapped.lines.last();
            // Joins the last kept line with the whole remainder, then cuts the result to the
            // width, so that the line is filled before the "…".
            last = metrics.elidedText(last + QStringLiteral(" ") + text.sliced(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // Drops the space left at the end of a line by a word break.
        wrapped.lines.append(text.sliced(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return wrapped;
}

// The largest font from largestPixels down to smallestPixels at which the text fits the box.
Wrapped fitted(const QString &text, int width, int height, QFont &font)
{
    Wrapped wrapped;
    // Tries 16 pixels, then 15, and so on to 10. If no size fits, the shortened result at 10
    // pixels stays, and font holds the size that belongs to the returned lines.
    for (int pixels = largestPixels; pixels >= smallestPixels; --pixels) {
        font = fontOf(pixels);
        wrapped = wrap(text, font, width, height);
        if (wrapped.complete)
            break;
    }
    return wrapped;
}

void drawText(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment horizontal)
{
    QFont font;
    // Line breaks and repeated spaces in the text become single spaces first, so only the wrapping
    // decides where lines end.
    const Wrapped wrapped = fitted(text.simplified(), box.width(), box.height(), font);
    painter.setFont(font);
    painter.setPen(ink);
    const int total = int(wrapped.lines.size()) * wrapped.lineHeight;
    // Centres the lines as a block: two 18 pixel lines in a 44 pixel box start 4 pixels below its
    // top.
    int top = box.top() + (box.height() - total) / 2;
    for (const QString &line : wrapped.lines) {
        painter.drawText(QRect(box.left(), top, box.width(), wrapped.lineHeight), int(horizontal | Qt::AlignVCenter), line);
        top += wrapped.lineHeight;
    }
}

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    // A failed write gives an empty array, which callers receive as the picture's bytes.
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    return image;
}

} // namespace

TextTile TextTilePainter::tile(const QString &text) const
{
    QImage image = blank(tileSize);
    {
        // The painter lives in its own scope so that it has finished with the image before the
        // image is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QPen(tileEdge, 2));
        painter.setBrush(tileFill);
        // The 2 pixel pen is centred on the outline, so the rectangle is drawn 1 pixel inside the
        // image to keep the whole edge visible.
        painter.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 6, 6);
        drawText(painter, image.rect().adjusted(padding, padding, -padding, -padding), text, Qt::AlignHCenter);
    }
    return {tileName(text), jpegOf(image), tileSize};
}

TileBoard TextTilePainter::board(const QStringList &boxLabels, qsizetype tileCount) const
{
    TileBoard board;
    // 16 + 360 + 12 + 240 + 16 = 644 pixels.
    const int width = margin + labelWidth + gap + tileSize.width() + margin;
    int top = margin;
    for (qsizetype i = 0; i < boxLabels.size(); ++i) {
        // Boxes start at x = 388, and at y = 16, 84, 152 and so on, 68 pixels apart.
        board.boxes.append(QRect(QPoint(margin + labelWidth + gap, top), tileSize));
        top += tileSize.height() + gap;
    }
    // Adds to the gap already left under the last box, so boxes and tiles are 24 pixels apart.
    top += boxLabels.isEmpty() ? 0 : gap;
    // One gap is added because the last column needs none after it: (644 - 32 + 12) / 252 gives 2
    // columns.
    const int columns = std::max(1, (width - 2 * margin + gap) / (tileSize.width() + gap));
    for (qsizetype i = 0; i < tileCount; ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        board.tilePlaces.append(QRect(QPoint(margin + column * (tileSize.width() + gap), top + row * (tileSize.height() + gap)),
                                      tileSize));
    }
    // Rounds up: 5 tiles in 2 columns need 3 rows, and 0 tiles need none.
    const int rows = int((tileCount + columns - 1) / columns);
    // Takes off the gap after the last tile row. With 2 boxes and 3 tiles, top is 164 and the
    // height is 164 + 136 - 12 + 16 = 304.
    board.size = QSize(width, top + rows * (tileSize.height() + gap) - (rows > 0 ? gap : 0) + margin);

    QImage image = blank(board.size);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Only labels and boxes are drawn. The tile places stay blank and are returned as
        // rectangles.
        for (qsizetype i = 0; i < boxLabels.size(); ++i) {
            const QRect box = board.boxes[i];
            drawText(painter, QRect(margin, box.top(), labelWidth, box.height()), boxLabels[i], Qt::AlignLeft);
            // Set again for each box, because drawText leaves its own pen in the painter.
            painter.setPen(QPen(boxEdge, 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
    }
    board.jpeg = jpegOf(image);
    return board;
}
