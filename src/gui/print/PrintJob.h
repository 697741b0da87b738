// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/PrintDocument.h"

#include <QObject>
#include <QString>

#include <memory>

class DocumentWriter;
class PdfOutput;
class Printer;

// A document painted to a PDF file or a printer a few pages per turn of the event loop, so
// the window stays usable meanwhile. Cancelled, a PDF leaves no file and a printer job is
// aborted. Deletes itself after finished().
class PrintJob : public QObject
{
    Q_OBJECT
public:
    // To the PDF file at `path`.
    PrintJob(PrintDocument document, QString path, QObject *parent = nullptr);
    // To the printer, which the job keeps.
    PrintJob(PrintDocument document, std::unique_ptr<Printer> printer, QObject *parent = nullptr);
    ~PrintJob() override;

    void start();
    void cancel();

    int pageCount() const;
    int pagesPainted() const;
    bool isRunning() const { return m_running; }

signals:
    void progress(int painted, int count);
    // ok is false when cancelled (error empty) or when painting failed (error says why).
    void finished(bool ok, const QString &error);

private:
    void paintSome();
    void finish(bool ok, const QString &error);
    QString printerName() const;

    std::unique_ptr<PdfOutput> m_pdf;
    std::unique_ptr<Printer> m_printer;
    std::unique_ptr<DocumentWriter> m_writer;
    QString m_path;
    bool m_running = false;
};
