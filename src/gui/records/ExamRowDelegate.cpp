// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ExamRowDelegate.h"

#include "core/l10n/S.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/RecordIcons.h"
#include "gui/theme/Theme.h"

#include <QPainter>

namespace {

// Paints one exam row in either of two styles and tells the view where the row's button lies. Both
// paintContent and buttons start from the same content rectangle and shrink it by padding(), so
// the icon drawn and the area reported for it agree. The data is taken straight from the
// ExamListModel behind the index, not through its roles.
constexpr int codeVersionGap = 8;

} // namespace

ExamRowDelegate::ExamRowDelegate(Style style, QObject *parent)
    : RecordRowDelegate(parent)
    , m_style(style)
{
}

// The space kept free on all four sides. It also enters the row height through sizeHint, so size
// and painting must both use it.
int ExamRowDelegate::padding() const
{
    return m_style == Style::Home ? 8 : 10;
}

QSize ExamRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return rowSize(padding());
}

QList<SlidableRowDelegate::Button> ExamRowDelegate::buttons(const QRect &content, const QModelIndex &) const
{
    if (m_style != Style::Home)
        return {};
    return {{MenuButton, endButton(content.adjusted(padding(), padding(), -padding(), -padding()))}};
}

void ExamRowDelegate::paintContent(QPainter *painter, const QRect &content, const QStyleOptionViewItem &,
                                   const QModelIndex &index) const
{
    // The typed rows are needed, so an index from another kind of model, such as a proxy, leaves
    // the row unpainted.
    const auto *model = qobject_cast<const ExamListModel *>(index.model());
    if (!model)
        return;
    const ExamList &row = model->at(index.row());
    const QString code = row.exam_code.value_or(QString());
    const QString version = row.exam_version.value_or(QString());
    const QRect inner = content.adjusted(padding(), padding(), -padding(), -padding());

    drawLeadingIcon(painter, inner, RecordIcons::tab);
    int right = inner.right();
    if (m_style == Style::Home) {
        // The Home style reports exactly one button, so first() is valid here.
        const QRect menu = buttons(content, index).first().rect;
        drawIcon(painter, menu, RecordIcons::moreVert, Theme::color(ThemeRole::Ink, 0x8A), iconSize);
        // The text ends 8 pixels before the button; without a button it runs to the inner edge.
        right = menu.left() - 8;
    }
    const int left = textLeft(inner);
    // In a very narrow row the right limit can fall left of the text start; the width is then 0,
    // not negative.
    const int width = qMax(0, right - left);
    const QRect line1(left, inner.top(), width, firstLine);
    const QRect line2(left, inner.top() + firstLine, width, secondLine);

    if (m_style == Style::FileManager) {
        drawLine(painter, line1, code, 16, 500, Theme::color(ThemeRole::Ink, 0xDD));
        drawLine(painter, line2, version, 14, 400, Theme::color(ThemeRole::Ink, 0xDD));
        return;
    }
    drawCodeLine(painter, line1, code, codeVersionGap, version, textWidth(version, 14, 400), Theme::color(ThemeRole::OutlineStrong));
    drawLine(painter, line2, S::current().questions_exam_count(int(row.exam_length.value_or(0))), 14, 400,
             Theme::color(ThemeRole::OutlineStrong));
}
