// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QPageSize>

class QPagedPaintDevice;

// The paper a document is laid out on when nobody chose one: Letter where the locale measures
// in inches (the United States and the few that follow it), A4 everywhere else.
class PrintPageSetup
{
public:
    PrintPageSetup() = delete;

    static constexpr qreal marginMillimetres = 15;

    static QPageSize::PageSizeId pageSizeFor(const QLocale &locale);
    // The locale's paper in portrait with the document's margins.
    static void apply(QPagedPaintDevice &device, const QLocale &locale = QLocale());
};
