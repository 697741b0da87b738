// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/StudyFiguresView.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/scoring/ScoreText.h"
#include "gui/theme/Theme.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Shows a heading and five text labels in a grid of three columns. The constructor creates the
// labels once, empty, and setFigures later only replaces their text, so a refresh never rebuilds
// the layout. The getters read back from the labels, which hold the only copy of what is shown.
constexpr int figureCount = 5;
constexpr int columns = 3;

} // namespace

StudyFiguresView::StudyFiguresView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("studyFigures"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 4, 12, 8);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(2);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("studyFiguresExam"));
    Theme::style(m_heading, QStringLiteral("color: @ink; font-weight: bold;"));
    m_heading->hide();
    grid->addWidget(m_heading, 0, 0, 1, columns);
    for (int i = 0; i < figureCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("studyFigure%1").arg(i));
        Theme::style(label, QStringLiteral("color: @ink(221);"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Row 0 belongs to the heading, so the figures start at row 1: i = 4 gives row 1 + 4 / 3 =
        // 2 and column 4 % 3 = 1.
        grid->addWidget(label, 1 + i / columns, i % columns);
        m_labels.append(label);
    }
}

void StudyFiguresView::setFigures(const StudyFigures &figures, const QString &exam)
{
    const S &s = S::current();
    // Without an exam name the text is cleared as well as hidden, or heading() would still return
    // that of the previous exam.
    m_heading->setText(exam.isEmpty() ? QString() : s.progress_figures_of(exam));
    m_heading->setVisible(!exam.isEmpty());
    const QString percent = QStringLiteral(" %");
    // One text for each label, in display order. The loop below indexes this list up to
    // figureCount, so adding or removing an entry means changing that constant too.
    const QStringList texts = {
        s.progress_finished_runs() + QStringLiteral(": ") + QString::number(figures.finishedRuns),
        s.progress_best_score() + QStringLiteral(": ") + ScoreText::format(figures.bestScore) + percent,
        s.progress_average_last_five() + QStringLiteral(": ") + ScoreText::format(figures.averageOfLastFive) + percent,
        s.progress_time_practised() + QStringLiteral(": ") + Common::ConstructTime(figures.secondsPractised),
        s.progress_readiness() + QStringLiteral(": ") + (figures.ready ? s.progress_ready() : s.progress_not_yet()),
    };
    for (int i = 0; i < figureCount; ++i)
        m_labels.at(i)->setText(texts.at(i));
}

QString StudyFiguresView::heading() const
{
    return m_heading->text();
}

QStringList StudyFiguresView::lines() const
{
    QStringList texts;
    for (const QLabel *label : m_labels)
        texts.append(label->text());
    return texts;
}
