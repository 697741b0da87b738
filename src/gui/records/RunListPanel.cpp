// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RunListPanel.h"

#include "core/l10n/S.h"
#include "core/sync/SyncLibrary.h"
#include "gui/navigation/RouteUtils.h"
#include "gui/navigation/Screens.h"
#include "gui/print/PrintActions.h"
#include "gui/records/DeleteConfirmDialog.h"
#include "gui/records/RecordDeletion.h"
#include "gui/records/RecordIcons.h"
#include "gui/records/RunListModel.h"
#include "gui/records/StoredRunOpener.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SlidableListView.h"

#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

// Reads stored runs into a list and opens, prints or deletes the one picked. Each reading goes
// through showRows, which awaits readRows and then fills the model. The row button and the menu's
// open action meet in _openHistoryExam, which leads to the import page or, through openRun, to the
// runner. A deletion goes from confirmAndDelete through confirmThen and readAgainAfter back to a
// new reading. The panel can go away during a wait, so rows are passed by value and a QPointer
// guards later access to members.
RunListPanel::RunListPanel(Screens &screens, ListingQueries::Runs which, std::optional<QString> filterUniqueCode,
                           RunRowDelegate::Style style, QWidget *parent)
    : RecordListPanel(QStringLiteral("runList"), parent)
    , m_which(which)
    , m_filterUniqueCode(std::move(filterUniqueCode))
    , m_model(new RunListModel(style == RunRowDelegate::Style::HistoryPage, this))
    , m_screens(screens)
{
    const S &s = S::current();
    view()->setAccessibleName(style == RunRowDelegate::Style::Paused     ? s.paused()
                              : style == RunRowDelegate::Style::Finished ? s.history()
                                                                         : s.test_history());
    view()->setModel(m_model);
    view()->setItemDelegate(new RunRowDelegate(style, view()));
    view()->setMenuBuilder([this](QMenu *menu, const QModelIndex &index) { buildMenu(menu, index); });
    connect(view(), &SlidableListView::deleteRequested, this,
            [this](const QModelIndex &index) { confirmAndDelete(m_model->at(index.row())); });
    connect(view(), &SlidableListView::buttonClicked, this,
            [this](const QModelIndex &index, int) { _openHistoryExam(m_model->at(index.row())); });
    // Started here and not in the base constructor, where readSqlite is still pure virtual.
    readSqlite();
}

void RunListPanel::setFilterUniqueCode(std::optional<QString> code)
{
    if (code == m_filterUniqueCode)
        return;
    // Stored before the reading starts, since readRows copies the filter as its first step.
    m_filterUniqueCode = std::move(code);
    readSqlite();
}

void RunListPanel::buildMenu(QMenu *menu, const QModelIndex &index)
{
    // A copy, because the open action keeps the run and a reading may replace the model's rows
    // before it is triggered.
    const ExamHistory run = m_model->at(index.row());
    const bool paused = RunListModel::isPaused(run);
    QString openText = S::current().view();
    if (paused)
        openText = m_model->examHere(run) ? S::current().continue_() : S::current().import_to_continue();
    QAction *open = menu->addAction(MaterialIcons::icon(paused ? RecordIcons::playArrow : RecordIcons::visibility,
                                                        Theme::color(ThemeRole::Primary), 20),
                                    openText);
    open->setObjectName(QStringLiteral("openAction"));
    connect(open, &QAction::triggered, this, [this, run] { _openHistoryExam(run); });
    const QColor ink = Theme::color(ThemeRole::Ink, 0x8A);
    QAction *print = menu->addAction(MaterialIcons::icon(MaterialIcons::print, ink, 20), S::current().print_print());
    print->setObjectName(QStringLiteral("printAction"));
    QAction *pdf = menu->addAction(MaterialIcons::icon(MaterialIcons::pictureAsPdf, ink, 20), S::current().print_save_pdf());
    pdf->setObjectName(QStringLiteral("savePdfAction"));
    const qint64 id = run.id.value_or(0);
    connect(print, &QAction::triggered, this, [this, id] { PrintActions::offerRun(QPointer<QWidget>(this), id, PrintActions::Action::Print); });
    connect(pdf, &QAction::triggered, this, [this, id] { PrintActions::offerRun(QPointer<QWidget>(this), id, PrintActions::Action::SavePdf); });
    view()->addDeleteAction(menu, index);
}

QCoro::Task<> RunListPanel::readSqlite()
{
    // The lambda is no coroutine itself: it just calls readRows, whose frame holds what the waits
    // need.
    return showRows(m_model, [this] { return readRows(); }, QStringLiteral("query runs failed: "));
}

QCoro::Task<QList<ExamHistory>> RunListPanel::readRows()
{
    const QPointer<RunListPanel> self(this);
    // Both are copied before the first wait. The second query then needs nothing from the panel,
    // which may be gone, and a filter changed meanwhile does not alter this reading.
    const ListingQueries::Runs which = m_which;
    const std::optional<QString> code = m_filterUniqueCode;
    // Without sync every run here was taken here, and deleting an exam deletes its runs: the
    // runs' exams are here. Runs come without their exams only from the account's other computers.
    std::optional<QSet<QString>> imported;
    if (SyncLibrary::isSetUp())
        imported = co_await ListingQueries::importedExamCodes();
    QList<ExamHistory> rows = co_await ListingQueries::runRows(which, code);
    // Set before the rows are returned, so that when showRows puts them in the model and shows the
    // list, examHere already answers from the matching codes. If either query throws, this is
    // skipped and the model keeps its former codes.
    if (self)
        m_model->setImportedExams(std::move(imported));
    co_return rows;
}

// A coroutine keeps its own copy of the row: a reference could outlive it across the waits.
QCoro::Task<> RunListPanel::_openHistoryExam(ExamHistory row) // NOLINT(performance-unnecessary-value-param)
{
    if (RunListModel::isPaused(row) && !m_model->examHere(row)) {
        // Its exam is not here to continue with: the import brings it.
        RouteUtils::pushPage(this, m_screens.importLocalPage(std::nullopt));
        co_return;
    }
    co_await openRun(row.id.value_or(0));
}

QCoro::Task<> RunListPanel::openRun(qint64 id)
{
    // The flag is set before the first wait, and both run on the GUI thread, so a second press
    // finds it set and ends here.
    if (m_opening)
        co_return;
    m_opening = true;
    const QPointer<RunListPanel> self(this);
    // Resets the flag however the coroutine ends, by an exception too; otherwise no further run
    // could be opened from this panel. It goes through `self` because the panel may be deleted
    // while the run opens.
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_opening = false;
    });
    co_await StoredRunOpener::open(m_screens, QPointer<QWidget>(this), id);
}

QCoro::Task<bool> RunListPanel::showDeleteConfirmDialog()
{
    return DeleteConfirmDialog::ask(this, DeleteConfirmDialog::Subject::Run);
}

QCoro::Task<> RunListPanel::confirmAndDelete(ExamHistory row)
{
    // The lambda owns the row while the dialog is open. Sync may read the list again in that time,
    // and a row number could then mean another run.
    return confirmThen([this, row = std::move(row)] { return _deleteHistoryRecord(row); });
}

QCoro::Task<> RunListPanel::_deleteHistoryRecord(ExamHistory row) // NOLINT(performance-unnecessary-value-param)
{
    return readAgainAfter(RecordDeletion::deleteRun(row.id.value_or(0)));
}
