// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/DocumentWriter.h"

#include "core/l10n/S.h"
#include "core/print/DocumentBlocks.h"
#include "core/print/PageFlow.h"
#include "core/print/PrintBlock.h"

#include <QLocale>
#include <QPagedPaintDevice>

namespace {

// Point size of the frame's text. layOut() sizes the bands from it and paintFrame() draws with it,
// so both must use the same value.
constexpr qreal framePoints = 8;

} // namespace

DocumentWriter::DocumentWriter(PrintDocument document, PrintPalette palette)
    : m_document(std::move(document))
    , m_palette(std::move(palette))
{
}

DocumentWriter::~DocumentWriter()
{
    // The painter still refers to the device here, so a device being painted on must outlive this
    // object or end() must be called first.
    if (m_painter.isActive())
        m_painter.end();
}

bool DocumentWriter::begin(QPagedPaintDevice &device)
{
    return begin(device, [&device] { return device.newPage(); });
}

bool DocumentWriter::begin(QPaintDevice &device, std::function<bool()> newPage)
{
    m_device = &device;
    m_newPage = std::move(newPage);
    // The order matters: the blocks keep references to the document and the style, and layOut()
    // measures through the blocks.
    m_style = std::make_unique<PrintStyle>(&device, device.width(), m_palette);
    m_blocks = std::make_unique<DocumentBlocks>(m_document, *m_style);
    layOut();
    m_painted = 0;
    m_nextBlock = 0;
    return m_painter.begin(&device);
}

// Measures each block once and records its place on the strip. With a content height of 1000,
// blocks of 600, 500 and 2500 start at 0, 1000 and 2000, end at 4500 and need 5 pages.
void DocumentWriter::layOut()
{
    const QFontMetricsF metrics(m_style->font(framePoints), m_device);
    // The rule sits 3 points from the frame's text, so the rest of the 10 points keeps the content
    // clear of it.
    const qreal band = metrics.height() + m_style->points(10);
    m_contentTop = band;
    m_contentHeight = m_device->height() - 2 * band;
    PageFlow flow(m_contentHeight);
    m_places.clear();
    m_places.reserve(m_blocks->count());
    for (qsizetype i = 0; i < m_blocks->count(); ++i) {
        const qreal height = m_blocks->block(i)->height();
        m_places.append({flow.place(height), height});
    }
    m_pageCount = flow.pageCount();
}

void DocumentWriter::paintFrame(int page)
{
    const S &s = S::current();
    const QRectF area(0, 0, m_device->width(), m_device->height());
    const qreal thickness = std::max<qreal>(1, m_style->points(0.5));
    const QFontMetricsF metrics(m_style->font(framePoints), m_device);
    m_painter.setFont(m_style->font(framePoints));
    m_painter.setPen(m_palette.muted);
    const QString title = m_document.examCode.isEmpty() ? m_document.examTitle
        : m_document.examTitle.isEmpty()                ? m_document.examCode
                                                        : m_document.examTitle + QStringLiteral(" \u00b7 ") + m_document.examCode;
    const QRectF top(0, 0, area.width(), metrics.height());
    // Cut at 70% of the width to leave room for the heading on the right of the same line.
    m_painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title, Qt::ElideRight, area.width() * 0.7));
    m_painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, m_document.heading);
    m_painter.fillRect(QRectF(0, metrics.height() + m_style->points(3), area.width(), thickness), m_palette.rule);
    const QRectF bottom(0, area.height() - metrics.height(), area.width(), metrics.height());
    m_painter.fillRect(QRectF(0, bottom.top() - m_style->points(3) - thickness, area.width(), thickness), m_palette.rule);
    m_painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                       QLocale(S::localeName()).toString(m_document.printedAt, QLocale::ShortFormat));
    m_painter.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter, s.print_page_of(page + 1, m_pageCount));
}

bool DocumentWriter::paintNextPage()
{
    if (!m_painter.isActive() || m_painted >= m_pageCount)
        return false;
    const int page = m_painted;
    // The device already stands on its first page, so a new one is asked for from the second on.
    if (page > 0 && !m_newPage())
        return false;
    // Painted before the clip is set, because the frame lies outside the content area.
    paintFrame(page);
    const qreal pageTop = page * m_contentHeight;
    const qreal pageBottom = pageTop + m_contentHeight;
    m_painter.save();
    m_painter.setClipRect(QRectF(0, m_contentTop, m_device->width(), m_contentHeight));
    for (qsizetype i = m_nextBlock; i < m_places.size(); ++i) {
        const auto [start, height] = m_places.at(i);
        if (start >= pageBottom)
            break;
        // A block of no height that starts exactly at the page's top has nothing to show and is
        // passed over.
        if (start + height <= pageTop) {
            m_nextBlock = i + 1;
            continue;
        }
        // A block begun on an earlier page gets a negative offset: one starting at 2000 is painted
        // 1000 above the content's top on the page that starts at 3000, and the clip hides the
        // part already shown.
        m_blocks->block(i)->paint(m_painter, QPointF(0, m_contentTop + start - pageTop));
        // A block running past the page's bottom stays the next block, so the following page
        // paints it again, further up.
        if (start + height <= pageBottom)
            m_nextBlock = i + 1;
    }
    m_painter.restore();
    ++m_painted;
    return true;
}

// Ending twice is harmless: a painter that is no longer active counts as success.
bool DocumentWriter::end()
{
    return !m_painter.isActive() || m_painter.end();
}

bool DocumentWriter::paintAll(QPagedPaintDevice &device, const std::function<bool(int, int)> &goOn)
{
    if (!begin(device))
        return false;
    while (paintNextPage()) {
        if (goOn && !goOn(m_painted, m_pageCount)) {
            end();
            return false;
        }
    }
    // end() comes first so that the painter is closed even when a failed new page left the count
    // short.
    return end() && m_painted == m_pageCount;
}
