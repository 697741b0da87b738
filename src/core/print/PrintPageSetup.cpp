// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PrintPageSetup.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>

// Picks the default paper from the locale's measurement system and lays a paint device out on it.
// Only the US imperial system gives Letter; the UK imperial system gets A4 like the metric one.
QPageSize::PageSizeId PrintPageSetup::pageSizeFor(const QLocale &locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

void PrintPageSetup::apply(QPagedPaintDevice &device, const QLocale &locale)
{
    const QMarginsF margins(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres);
    device.setPageLayout(QPageLayout(QPageSize(pageSizeFor(locale)), QPageLayout::Portrait, margins, QPageLayout::Millimeter));
}
