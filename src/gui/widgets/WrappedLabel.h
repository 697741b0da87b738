// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <array>
#include <cstddef>

// A word-wrapped label that remembers its height for the last widths asked. QLabel lays its
// text out again on every ask, and the nested box layouts of a page ask several times for the
// same width in one pass. What the height depends on is compared on each ask; a change of any
// of it forgets the remembered heights.
class WrappedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappedLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

private:
    struct Basis {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        bool wrapped = false;
        QFont font;
        QMargins margins;
        int frame = 0;
        int margin = 0;
        int indent = 0;
        bool operator==(const Basis &) const = default;
    };
    struct Height {
        int width = -1;
        int height = 0;
    };

    Basis basis() const;

    mutable Basis m_basis;
    mutable std::array<Height, 4> m_heights;
    mutable std::size_t m_next = 0;
};
