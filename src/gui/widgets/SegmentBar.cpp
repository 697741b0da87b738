#include "gui/widgets/SegmentBar.h"

#include "gui/theme/Theme.h"


#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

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
    setAttribute(Qt::WA_StyledBackground);
    m_group->setExclusive(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(0);
    _buildSegmentItems(items);
    Theme::follow(this, [this] { restyle(); });
}

QPushButton *SegmentBar::segment(int index) const
{
    return index >= 0 && index < m_segments.size() ? m_segments.at(index) : nullptr;
}

void SegmentBar::_buildSegmentItems(const QStringList &items)
{
    for (int i = 0; i < items.size(); ++i) {
        QPushButton *button = _bulidSegemtItem(items.at(i), i);
        m_segments.append(button);
        m_group->addButton(button, i);
        layout()->addWidget(button);
    }
    if (QPushButton *selected = segment(m_selected))
        selected->setChecked(true);
}

QPushButton *SegmentBar::_bulidSegemtItem(const QString &label, int index)
{
    auto *button = new QPushButton(label, this);
    button->setObjectName(QStringLiteral("segment%1").arg(index));
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, index] { _updateItem(index); });
    return button;
}

void SegmentBar::_updateItem(int index)
{
    QPushButton *button = segment(index);
    if (!button)
        return;
    button->setChecked(true);
    if (index == m_selected)
        return;
    m_selected = index;
    restyle();
    emit onChanged(index);
}

bool SegmentBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int index = int(m_segments.indexOf(static_cast<QPushButton *>(watched)));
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

void SegmentBar::restyle()
{
    setStyleSheet(Theme::css(QStringLiteral("SegmentBar { background: @chip; border-radius: %1px; }"
                                            "QPushButton { border: none; background: transparent; color: %2; font-size: %3px;"
                                            " padding: 8px 6px; border-radius: %1px; margin: 3px 0; }"
                                            "QPushButton:checked { background: @surface; color: %4; }"
                                            "QPushButton:focus { border: 1px solid @outlineStrong; }")
                                 .arg(m_radius)
                                 .arg(Theme::color(m_textColor).name())
                                 .arg(m_fontSize)
                                 .arg(Theme::color(m_selectedTextColor).name())));
}
