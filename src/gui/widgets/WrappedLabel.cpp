// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/WrappedLabel.h"

#include <algorithm>

// Caches the results of QLabel::heightForWidth for four widths, together with a snapshot of the
// label properties they were computed from. Each ask compares the snapshot first, so no setter has
// to clear the cache.
WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappedLabel::Basis WrappedLabel::basis() const
{
    return {.text = text(),
            .format = textFormat(),
            .wrapped = wordWrap(),
            .font = font(),
            .margins = contentsMargins(),
            .frame = frameWidth(),
            .margin = margin(),
            .indent = indent()};
}

int WrappedLabel::heightForWidth(int width) const
{
    Basis now = basis();
    if (!(now == m_basis)) {
        m_basis = std::move(now);
        m_heights.fill(Height{});
    }
    const auto known = std::find_if(m_heights.begin(), m_heights.end(), [width](const Height &h) { return h.width == width; });
    if (known != m_heights.end())
        return known->height;
    const int height = QLabel::heightForWidth(width);
    // The slots are filled in turn, so a fifth width overwrites the one stored longest ago, even
    // if that one was just read.
    m_heights.at(m_next) = {.width = width, .height = height};
    m_next = (m_next + 1) % m_heights.size();
    return height;
}
