// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintDocument.h"
#include "core/print/PrintPalette.h"

#include <QList>
#include <QPainter>

#include <functional>
#include <memory>

class DocumentBlocks;
class PrintStyle;
class QPagedPaintDevice;
class QPaintDevice;

// Paints a document onto a paged device (a PDF writer, a printer, the print preview) one page
// at a time. begin() lays the blocks out once, measuring them without painting or decoding a
// picture, and keeps only where each starts; every page then makes, paints and drops the blocks
// it shows, so memory stays flat however many pages there are. Each page has the exam's title
// and code on top, and the date and "page N of M" at the bottom.
//
//     DocumentWriter writer(PrintDocument::examSheet(exam, directory, true));
//     writer.begin(pdfWriter);
//     while (writer.paintNextPage()) { ... progress, or stop ... }
//     writer.end();
class DocumentWriter
{
public:
    explicit DocumentWriter(PrintDocument document, PrintPalette palette = {});
    ~DocumentWriter();
    DocumentWriter(const DocumentWriter &) = delete;
    DocumentWriter &operator=(const DocumentWriter &) = delete;

    // Lays the document out on the device's page and starts painting; false when the device
    // cannot be painted on (a file that cannot be written).
    bool begin(QPagedPaintDevice &device);
    // The same on any device whose size is one page's printable area; `newPage` starts the
    // next page (pages rendered to an image, one after the other).
    bool begin(QPaintDevice &device, std::function<bool()> newPage);
    // The painter of the pages while painting (for a newPage that clears an image).
    QPainter &painter() { return m_painter; }
    // Paints the next page; false once every page is painted.
    bool paintNextPage();
    // Ends the painting; false when the device reported a failure.
    bool end();

    int pageCount() const { return m_pageCount; }
    int pagesPainted() const { return m_painted; }
    const PrintDocument &document() const { return m_document; }

    // The whole document at once; `goOn(painted, count)` after each page may stop it (false).
    // Returns false when stopped or when painting failed.
    bool paintAll(QPagedPaintDevice &device, const std::function<bool(int painted, int count)> &goOn = {});

private:
    void layOut();
    void paintFrame(int page);

    PrintDocument m_document;
    PrintPalette m_palette;
    QPaintDevice *m_device = nullptr;
    std::function<bool()> m_newPage;
    QPainter m_painter;
    std::unique_ptr<PrintStyle> m_style;
    std::unique_ptr<DocumentBlocks> m_blocks;
    // Where each block starts on the strip of pages, and its height.
    QList<std::pair<qreal, qreal>> m_places;
    qreal m_contentTop = 0;
    qreal m_contentHeight = 0;
    int m_pageCount = 0;
    int m_painted = 0;
    qsizetype m_nextBlock = 0; // the first block not yet painted whole
};
