// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PageFlow.h"

#include <algorithm>
#include <cmath>

PageFlow::PageFlow(qreal pageHeight)
    : m_pageHeight(std::max<qreal>(pageHeight, 1))
{
}

int PageFlow::pageOf(qreal position) const
{
    return int(std::floor(position / m_pageHeight));
}

qreal PageFlow::place(qreal height)
{
    const int page = pageOf(m_end);
    const qreal pageTop = page * m_pageHeight;
    const qreal pageBottom = pageTop + m_pageHeight;
    qreal start = m_end;
    // Too little room left: the next page, unless the page is still empty (a block taller than
    // a page is split wherever it starts, and it starts on a fresh page).
    if (start + height > pageBottom && start > pageTop)
        start = pageBottom;
    m_end = start + std::max<qreal>(height, 0);
    return start;
}

int PageFlow::pageCount() const
{
    if (m_end <= 0)
        return 1;
    return int(std::ceil(m_end / m_pageHeight - 1e-9));
}
