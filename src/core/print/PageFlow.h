// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>

// Where blocks go on pages of one height: one after another, a block that does not fit on what
// is left of a page starts the next one, and only a block taller than a whole page is split,
// running on over as many pages as it needs. Positions are on one long strip, page p covering
// [p * pageHeight, (p + 1) * pageHeight).
class PageFlow
{
public:
    explicit PageFlow(qreal pageHeight);

    // Places the next block; returns where on the strip it starts.
    qreal place(qreal height);

    qreal pageHeight() const { return m_pageHeight; }
    int pageCount() const;
    // The page a strip position falls on.
    int pageOf(qreal position) const;

private:
    qreal m_pageHeight;
    qreal m_end = 0; // where the next block may start
};
