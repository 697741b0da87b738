// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintJob.h"

#include "core/print/DocumentWriter.h"
#include "core/print/PdfOutput.h"
#include "gui/print/PrintColors.h"
#include "gui/print/PrinterDialogs.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

// Pages are painted for about this long before the event loop has its turn.
constexpr qint64 sliceMs = 30;

} // namespace

// Sets m_pdf and leaves the printer and the writer null; the other constructor does the reverse.
// The page counts, start(), paintSome() and cancel() choose their branch by testing m_pdf.
PrintJob::PrintJob(PrintDocument document, QString path, QObject *parent)
    : QObject(parent)
    , m_pdf(std::make_unique<PdfOutput>(std::move(document), PrintColors::palette()))
    , m_path(std::move(path))
{
}

PrintJob::PrintJob(PrintDocument document, std::unique_ptr<Printer> printer, QObject *parent)
    : QObject(parent)
    , m_printer(std::move(printer))
    , m_writer(std::make_unique<DocumentWriter>(std::move(document), PrintColors::palette()))
{
}

PrintJob::~PrintJob() = default;

int PrintJob::pageCount() const
{
    return m_pdf ? m_pdf->pageCount() : m_writer->pageCount();
}

int PrintJob::pagesPainted() const
{
    return m_pdf ? m_pdf->pagesPainted() : m_writer->pagesPainted();
}

void PrintJob::start()
{
    const bool begun = m_pdf ? m_pdf->begin(m_path) : m_writer->begin(m_printer->device());
    if (!begun) {
        // Reported from the event loop, as every other end, so a caller can await it.
        const QString error = m_pdf ? m_pdf->error() : printerName();
        QTimer::singleShot(0, this, [this, error] { finish(false, error); });
        return;
    }
    m_running = true;
    emit progress(0, pageCount());
    QTimer::singleShot(0, this, &PrintJob::paintSome);
}

void PrintJob::paintSome()
{
    // cancel() may have run while this call was already queued; painting must not go on then.
    if (!m_running)
        return;
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    // The time is checked between pages, never within one: with pages of 20 ms a slice paints two,
    // since 0 and 20 are below 30 and 40 is not. The zero timer below then lets waiting events,
    // such as a click on Cancel, be handled first.
    while (more && slice.elapsed() < sliceMs)
        more = m_pdf ? m_pdf->paintNextPage() : m_writer->paintNextPage();
    emit progress(pagesPainted(), pageCount());
    if (more) {
        QTimer::singleShot(0, this, &PrintJob::paintSome);
        return;
    }
    if (m_pdf) {
        const bool ok = m_pdf->commit();
        finish(ok, ok ? QString() : m_pdf->error());
    } else {
        // end() stands first so that it runs even when pages are missing; a document painted only
        // in part counts as failed.
        const bool ok = m_writer->end() && pagesPainted() == pageCount();
        finish(ok, ok ? QString() : printerName());
    }
}

// A printer's failure has no text of its own: it is told by the printer's name.
QString PrintJob::printerName() const
{
    const QString name = m_printer ? m_printer->name() : QString();
    // Never empty, because PrintActions takes a failure without a text for a cancel.
    return name.isEmpty() ? QStringLiteral("?") : name;
}

void PrintJob::cancel()
{
    // Before the start and after the end there is nothing to stop, and finished must not be
    // emitted again.
    if (!m_running)
        return;
    if (m_pdf) {
        m_pdf->cancel();
    } else {
        m_printer->abort();
        m_writer->end();
    }
    finish(false, {});
}

void PrintJob::finish(bool ok, const QString &error)
{
    // Cleared before the signal, so a slot that calls cancel() has no effect. deleteLater() keeps
    // the job alive until the slots called directly have returned.
    m_running = false;
    emit finished(ok, error);
    deleteLater();
}
