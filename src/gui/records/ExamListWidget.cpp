// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ExamListWidget.h"

#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/store/ListingQueries.h"
#include "gui/navigation/Screens.h"
#include "gui/print/PrintActions.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/ExamListPanel.h"
#include "gui/records/RecordIcons.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SlidableListView.h"

#include <QDebug>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

// Shows the imported exams on the home screen and carries out what is chosen for one of them. A
// row's button opens a menu filled by buildMenu(); its first three entries and choose() both end
// in chooseExam(), which starts a run, opens the main page for the exam or asks to delete it. The
// list's rows lack the stored copy of the exam, so a quick start first reads the whole row again.
ExamListWidget::ExamListWidget(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
    , m_panel(new ExamListPanel(ExamRowDelegate::Style::Home, this))
{
    setObjectName(QStringLiteral("ExamListWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_panel);

    SlidableListView *view = m_panel->view();
    view->setMenuBuilder([this](QMenu *menu, const QModelIndex &index) { buildMenu(menu, index); });
    connect(view, &SlidableListView::buttonClicked, this, [this, view](const QModelIndex &index, int) {
        const QRect button = view->visualRect(index);
        // The menu opens at the bottom of the row's rectangle, 8 pixels in from its right edge;
        // visualRect() counts in viewport coordinates, hence the mapping through the viewport.
        const QPoint below(button.right() - 8, button.bottom());
        view->openRowMenu(index, view->viewport()->mapToGlobal(below));
    });
    // Checked once the tab stands in its screen.
    QTimer::singleShot(0, this, &ExamListWidget::readCache);
}

void ExamListWidget::readCache()
{
    // A screen covered by another one by then (the event loop may turn late) leaves the
    // login check to the screen on top.
    if (onTop() && !LoginSessionPolicy::isActive(Global::user, Timestamp::now()))
        pushLoginpage();
}

QMenu *ExamListWidget::openMenu(int row, const QPoint &globalPos)
{
    return m_panel->view()->openRowMenu(m_panel->model()->index(row), globalPos);
}

void ExamListWidget::buildMenu(QMenu *menu, const QModelIndex &index)
{
    const S &s = S::current();
    // The menu does not block: the list may be read again while it is open, so each entry
    // keeps the exam of its row, not the row number.
    const ExamList exam = m_panel->model()->at(index.row());
    const struct
    {
        MenuChoice choice;
        QString text;
        const char *name;
        char16_t icon;
    } entries[] = {
        {QuickStart, s.quick_start(), "quickStartAction", RecordIcons::playArrow},
        {PausedSessions, s.paused_sessions(), "pausedSessionsAction", RecordIcons::pause},
        {History, s.history(), "historyAction", MaterialIcons::history},
    };
    for (const auto &entry : entries) {
        QAction *action = menu->addAction(MaterialIcons::icon(entry.icon, Theme::color(ThemeRole::Ink, 0x8A), 20), entry.text);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setData(int(entry.choice));
        // Copied because `entry` refers to a local array that is gone by the time the action is
        // triggered.
        const MenuChoice choice = entry.choice;
        connect(action, &QAction::triggered, this, [this, exam, choice] { chooseExam(exam, choice); });
    }
    QAction *print = menu->addAction(MaterialIcons::icon(MaterialIcons::print, Theme::color(ThemeRole::Ink, 0x8A), 20), s.print_exam());
    print->setObjectName(QStringLiteral("printExamAction"));
    const qint64 id = exam.id.value_or(0);
    connect(print, &QAction::triggered, this, [this, id] { PrintActions::offerExam(QPointer<QWidget>(this), id); });
    // The view supplies this entry; here it only gets its choice number, and no connection to
    // chooseExam() is made.
    QAction *remove = m_panel->view()->addDeleteAction(menu, index);
    remove->setData(int(Delete));
}

void ExamListWidget::choose(int row, MenuChoice choice)
{
    // The row number comes from the caller and may be out of date, and at() must not be called
    // outside the list.
    if (row < 0 || row >= m_panel->model()->rowCount())
        return;
    chooseExam(m_panel->model()->at(row), choice);
}

void ExamListWidget::chooseExam(const ExamList &exam, MenuChoice choice)
{
    // `exam` may refer to a row inside the model, as it does when choose() calls. _quickStart()
    // and confirmAndDelete() take their exam by value, so their copy outlives a new reading of the
    // list while they wait.
    switch (choice) {
    case QuickStart:
        _quickStart(exam);
        break;
    case PausedSessions:
    case History:
        // Both choices open the main page for this exam and differ only in the first argument: 1
        // for PausedSessions, 2 for History.
        pushPage(screens().mainPage(choice == PausedSessions ? 1 : 2, exam.exam_uniquecode));
        break;
    case Delete:
        m_panel->confirmAndDelete(exam);
        break;
    }
}

QCoro::Task<> ExamListWidget::_quickStart(ExamList row)
{
    // The widget may be deleted while the query runs, so `self` is tested after the wait, before
    // any member is used.
    QPointer<ExamListWidget> self(this);
    std::optional<ExamList> exam;
    try {
        // The list holds the rows without their stored copies; the run needs the whole row.
        exam = co_await ListingQueries::examById(row.id.value_or(0));
    } catch (const std::exception &error) {
        // A failed query is only logged; `exam` stays empty and is then handled like an exam that
        // was not found.
        qDebug().noquote() << QStringLiteral("quick start failed: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (!exam) {
        // Without a row to start from, the list is read again, so that it shows what the store now
        // holds.
        m_panel->readSqlite();
        co_return;
    }
    screens().session().ready({.examList = *exam});
    pushPage(screens().testReadyPage());
}
