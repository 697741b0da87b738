// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PdfOutput.h"

#include "core/print/PrintPageSetup.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Dots per inch. Layout is in device pixels, so a 0.5 point rule comes to about 2 pixels here.
constexpr int resolution = 300;

} // namespace

PdfOutput::PdfOutput(PrintDocument document, PrintPalette palette)
    : m_writer(std::move(document), std::move(palette))
{
}

PdfOutput::~PdfOutput()
{
    // Members are destroyed in reverse order, the PDF device before the writer whose painter uses
    // it, so the painting has to end here. After commit() this does nothing.
    cancel();
}

bool PdfOutput::begin(const QString &path)
{
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    m_pdf = std::make_unique<QPdfWriter>(m_file.get());
    m_pdf->setResolution(resolution);
    m_pdf->setCreator(QStringLiteral("Quizmere"));
    const PrintDocument &document = m_writer.document();
    m_pdf->setTitle(document.examTitle.isEmpty() ? document.heading : document.heading + QStringLiteral(" \u2014 ") + document.examTitle);
    // The page setup and resolution must be in place before the writer begins, since it reads the
    // page's size then.
    PrintPageSetup::apply(*m_pdf);
    if (!m_writer.begin(*m_pdf)) {
        // Read before cancel(), which drops the file.
        m_error = m_file->errorString();
        cancel();
        return false;
    }
    return true;
}

bool PdfOutput::commit()
{
    if (!m_file)
        return false;
    // The painter flushes the file's last pages when it ends.
    const bool painted = m_writer.end() && m_writer.pagesPainted() == m_writer.pageCount();
    // The PDF device writes into the file, so it goes before the file is committed or dropped.
    m_pdf.reset();
    if (!painted || m_file->error() != QFileDevice::NoError || !m_file->commit()) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    m_file.reset();
    return true;
}

void PdfOutput::cancel()
{
    if (!m_file)
        return;
    // Painter, PDF device, file: each uses the next, so they are let go in this order.
    m_writer.end();
    m_pdf.reset();
    m_file->cancelWriting();
    m_file.reset();
}

bool PdfOutput::write(PrintDocument document, const QString &path, QString *error)
{
    PdfOutput output(std::move(document));
    bool written = output.begin(path);
    // The loop also stops when a page fails; commit() tells the two apart by comparing the page
    // counts.
    while (written && output.paintNextPage()) {
    }
    written = written && output.commit();
    if (!written && error)
        *error = output.error();
    return written;
}
