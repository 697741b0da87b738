// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/DocumentWriter.h"

#include <QString>

#include <memory>

class QPdfWriter;
class QSaveFile;

// A document written to a PDF file page by page, whole or not at all: the pages go to a
// temporary file beside the target, which replaces it only at commit(). Stopped before (or
// destroyed), nothing is left behind. The page is the locale's paper (A4 or Letter).
class PdfOutput
{
public:
    PdfOutput(PrintDocument document, PrintPalette palette = {});
    ~PdfOutput();

    // False, with error(), when the file cannot be written there.
    bool begin(const QString &path);
    bool paintNextPage() { return m_writer.paintNextPage(); }
    // Ends the painting and moves the file into place; false, with error(), on a failure.
    bool commit();
    // Drops what was written.
    void cancel();

    int pageCount() const { return m_writer.pageCount(); }
    int pagesPainted() const { return m_writer.pagesPainted(); }
    QString error() const { return m_error; }

    // The whole file at once, as the command line writes it.
    static bool write(PrintDocument document, const QString &path, QString *error = nullptr);

private:
    DocumentWriter m_writer;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    QString m_error;
};
