// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/SegmentBar.h"

#include "gui/theme/Theme.h"
#include "gui/widgets/SegmentButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>

// Builds a row of exclusive radio buttons and reports a change of choice through onChanged. Clicks
// and accessibility actions check a button, whose toggle comes back through the button group;
// arrow keys and Enter are caught by the event filter. Both ways end in _updateItem, which keeps
// m_selected in step with the checked button. A segment's position in the list doubles as its id
// in the group, so the two must be filled in the same order.
SegmentBar::SegmentBar(const QStringList &items, QWidget *parent, ThemeRole textColor, ThemeRole selectedTextColor,
                       int fontSize, int initialIndex, int radius)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_textColor(textColor)
    , m_selectedTextColor(selectedTextColor)
    , m_fontSize(fontSize)
    , m_radius(radius)
    , m_selected(initialIndex)
{
    setObjectName(QStringLiteral("segmentBar"));
    // Without this attribute a QWidget subclass does not paint the background from its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    m_group->setExclusive(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(0);
    Theme::style(this, QStringLiteral("SegmentBar { background: @chip; border-radius: %1px; }").arg(m_radius));
    // Runs before the connection below, so checking the initial segment does not call _updateItem.
    _buildSegmentItems(items);
    // Whatever checks a segment (a click, a key, a screen reader's Press or Toggle) chooses it.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // The group also reports the segment that loses the choice; that one is skipped.
        if (checked)
            _updateItem(index);
    });
}

SegmentButton *SegmentBar::segment(int index) const
{
    return index >= 0 && index < m_segments.size() ? m_segments.at(index) : nullptr;
}

void SegmentBar::_buildSegmentItems(const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i) {
        SegmentButton *button = _bulidSegemtItem(items.at(i), i);
        m_segments.append(button);
        m_group->addButton(button, i);
        layout()->addWidget(button);
    }
    // An initial index outside the list leaves every segment unchecked.
    if (SegmentButton *selected = segment(m_selected))
        selected->setChecked(true);
}

SegmentButton *SegmentBar::_bulidSegemtItem(const QString &label, int index)
{
    auto *button = new SegmentButton(label, m_textColor, m_selectedTextColor, m_fontSize, m_radius, this);
    button->setObjectName(QStringLiteral("segment%1").arg(index));
    button->installEventFilter(this);
    return button;
}

// Checking a new segment re-enters this method through idToggled. The inner call stores the index
// and emits; the outer one then finds index equal to m_selected and returns, so onChanged fires
// once.
void SegmentBar::_updateItem(int index)
{
    SegmentButton *button = segment(index);
    if (!button)
        return;
    button->setChecked(true);
    if (index == m_selected)
        return;
    m_selected = index;
    emit onChanged(index);
}

bool SegmentBar::eventFilter(QObject *watched, QEvent *event)
{
    // Keys are taken before the radio button's own arrow handling sees them. With three segments,
    // Right on segment 1 chooses 2; on segment 2 the target 3 is out of range. Space is left to
    // the button.
    if (event->type() == QEvent::KeyPress) {
        const int index = int(m_segments.indexOf(static_cast<SegmentButton *>(watched)));
        const int key = static_cast<QKeyEvent *>(event)->key();
        int target = -1;
        if (key == Qt::Key_Left)
            target = index - 1;
        else if (key == Qt::Key_Right)
            target = index + 1;
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            target = index;
        if (target >= 0 && target < m_segments.size()) {
            _updateItem(target);
            m_segments.at(target)->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            return true; // stays on the first or last segment
    }
    return QWidget::eventFilter(watched, event);
}
