// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RunRowDelegate.h"

#include "core/l10n/S.h"
#include "gui/records/RecordIcons.h"
#include "gui/records/RunListModel.h"
#include "gui/theme/Theme.h"

#include <QPainter>

namespace {

// Lays out and paints a run's row: icon, two lines of text and the buttons at the right. buttons
// computes the rectangles from the content area, and paintContent asks it for them, so the drawing
// follows the same geometry it reports. The texts and the paused state come from RunListModel;
// with another model the content stays unpainted. The style decides between one icon button and a
// label beside an icon, and what the second line says.
constexpr int padding = 8;
constexpr int statusGap = 10;
constexpr int labelPadding = 8;

QString actionLabel(const RunListModel &model, int row)
{
    const ExamHistory &run = model.at(row);
    // The same three cases as the open entry of the panel's menu; a change here belongs there too.
    if (!RunListModel::isPaused(run))
        return S::current().view();
    return model.examHere(row) ? S::current().continue_() : S::current().import_to_continue();
}

QColor statusColor(const ExamHistory &run)
{
    // A paused run shows progress instead of a score, so neither the pass nor the fail colour
    // applies.
    if (RunListModel::isPaused(run))
        return Theme::color(ThemeRole::Ink);
    return Theme::color(RunListModel::passed(run) ? ThemeRole::Pass : ThemeRole::Danger);
}

} // namespace

RunRowDelegate::RunRowDelegate(Style style, QObject *parent)
    : RecordRowDelegate(parent)
    , m_style(style)
{
}

QSize RunRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return rowSize(padding);
}

QList<SlidableRowDelegate::Button> RunRowDelegate::buttons(const QRect &content, const QModelIndex &index) const
{
    const QRect inner = content.adjusted(padding, padding, -padding, -padding);
    const QRect icon = endButton(inner);
    if (m_style != Style::HistoryPage)
        return {{OpenButton, icon}};
    const auto *model = qobject_cast<const RunListModel *>(index.model());
    if (!model)
        return {{OpenButton, icon}};
    // The label is as wide as its translated text plus 8 pixels on each side: a text of 60 gives
    // 76. With the icon's left edge at 300 the label starts at 300 - 10 - 76 = 214.
    const int labelWidth = textWidth(actionLabel(*model, index.row()), 14, 500) + 2 * labelPadding;
    const QRect label(icon.left() - statusGap - labelWidth, icon.top(), labelWidth, buttonSize);
    // The order matters: paintContent draws the label in the first rectangle and the icon in the
    // last. Both carry the same id, so either opens the run.
    return {{OpenButton, label}, {OpenButton, icon}};
}

void RunRowDelegate::paintContent(QPainter *painter, const QRect &content, const QStyleOptionViewItem &,
                                  const QModelIndex &index) const
{
    const auto *model = qobject_cast<const RunListModel *>(index.model());
    if (!model)
        return;
    const ExamHistory &run = model->at(index.row());
    const bool paused = RunListModel::isPaused(run);
    const QRect inner = content.adjusted(padding, padding, -padding, -padding);

    drawLeadingIcon(painter, inner, paused ? RecordIcons::pause : RecordIcons::visibility);

    const QList<Button> rowButtons = buttons(content, index);
    const QRect openIcon = rowButtons.last().rect;
    const int left = textLeft(inner);
    int width = openIcon.left() - 8 - left;
    if (m_style == Style::HistoryPage) {
        // The text column takes half of the room after the icon; the buttons sit in the other half.
        width = (inner.right() - left) / 2;
        drawLine(painter, rowButtons.first().rect, actionLabel(*model, index.row()), 14, 500, Theme::color(ThemeRole::Primary),
                 Qt::AlignCenter);
        drawIcon(painter, openIcon, RecordIcons::playCircle, Theme::color(ThemeRole::Primary), 32);
    } else {
        drawIcon(painter, openIcon, m_style == Style::Paused ? RecordIcons::playArrow : RecordIcons::arrowForward,
                 Theme::color(ThemeRole::Primary), 28);
    }
    // In a very narrow row the button can lie left of the text start, which would make the width
    // negative.
    width = qMax(0, width);

    // A run of an exam that is not here is known by its title too, and says so.
    const bool here = model->examHere(index.row());
    QString code = run.exam_code.value_or(QString());
    if (!here && run.exam_title && !run.exam_title->isEmpty())
        code += QStringLiteral(" \u00B7 ") + *run.exam_title;
    const QString status = RunListModel::statusText(run);
    const QRect line1(left, inner.top(), width, firstLine);
    // The status passes its measured width, so a long code or title gives way to it, down to half
    // of the line.
    drawCodeLine(painter, line1, code, statusGap, status, textWidth(status, 14, 400) + 1, statusColor(run));

    QRect line2(left, inner.top() + firstLine, width, secondLine);
    // The date goes with the history page, the same choice the panel makes for the model's
    // `showsDate`, so the painted and the spoken row agree.
    QString second = m_style == Style::HistoryPage ? RunListModel::dateText(run)
                                                   : S::current().questions_exam_count(int(run.exam_count.value_or(0)));
    if (!here)
        second += QStringLiteral(" \u00B7 ") + S::current().run_exam_not_here();
    const QString mark = RunListModel::timeMarkText(run);
    if (!mark.isEmpty()) {
        // A timed run: a clock and its time left or used at the end of the second line.
        const int markWidth = textWidth(mark, 14, 400) + 1;
        // Laid out from the right end: with line2.right() at 300 and a mark width of 40, the text
        // starts at 260, the clock at 240, and the second line is cut to end at 230.
        const QRect markText(line2.right() - markWidth, line2.top(), markWidth, line2.height());
        const QRect clock(markText.left() - 20, line2.top(), 18, line2.height());
        drawIcon(painter, clock, RecordIcons::timer, Theme::color(ThemeRole::MutedText), 16);
        drawLine(painter, markText, mark, 14, 400, Theme::color(ThemeRole::MutedText));
        line2.setRight(clock.left() - statusGap);
    }
    // Drawn last, since a clock mark has to shorten the line first.
    drawLine(painter, line2, second, 14, 400, Theme::color(ThemeRole::OutlineStrong));
}
