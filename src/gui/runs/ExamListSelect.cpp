// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/ExamListSelect.h"

#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/runs/ExamListSelectDelegate.h"
#include "gui/runs/ExamListSelectModel.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SegmentBar.h"
#include "gui/widgets/SegmentButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Covers the parent's window with a translucent modal dialog whose panel, at the right edge, lists
// the run's questions. A click and an activation both lead to chooseRow, which moves the session,
// calls the callback and accepts the dialog, once at most. The dialog also filters the events of
// the list, its viewport and the parent's window: the first two tell whether the mouse is on a
// row's arrow, the last keeps the cover aligned with the window. Closing without a choice has two
// paths: _clickCancel works at any time, reject only if m_canDismiss is set.
ExamListSelect::ExamListSelect(ExamSessionService &session, bool canDismiss, std::function<void(int)> onSelect,
                               QWidget *parent, int initialFilter)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_canDismiss(canDismiss)
    , m_onSelect(std::move(onSelect))
    , m_panel(new QFrame(this))
    , m_model(new ExamListSelectModel(session, this))
{
    setObjectName(QStringLiteral("ExamListSelect"));
    // The dialog deletes itself once closed, whether accepted or rejected, so a pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setWindowTitle(S::current().all_questions());
    setAccessibleName(S::current().all_questions());

    m_panel->setObjectName(QStringLiteral("examListPanel"));
    Theme::style(m_panel, QStringLiteral("QFrame#examListPanel { background: @surface; border-radius: 4px; }"));
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    // The order must match ExamListSelectModel::Filter, because the index of a segment is passed
    // on unchanged as the filter.
    QStringList filters{S::current().all(), S::current().incomplete(), S::current().marked()};
    if (!m_session.isLive())
        filters.append(S::current().wrong());
    // An index the bar does not offer becomes All: in a live run there are three filters, so 3
    // (Wrong) falls back to 0.
    if (initialFilter < 0 || initialFilter >= filters.size())
        initialFilter = ExamListSelectModel::All;
    m_segmentBar = new SegmentBar(filters, m_panel, ThemeRole::Ink, ThemeRole::Ink, 15, initialFilter);
    auto *segmentRow = new QHBoxLayout;
    segmentRow->setContentsMargins(10, 10, 10, 0);
    segmentRow->addWidget(m_segmentBar);
    column->addLayout(segmentRow);
    connect(m_segmentBar, &SegmentBar::onChanged, this, &ExamListSelect::examList);

    column->addSpacing(30);
    column->addWidget(buildColumnHeader());
    column->addSpacing(10);
    auto *rule = new QFrame(m_panel);
    rule->setFixedHeight(1);
    Theme::style(rule, QStringLiteral("background: @primary;"));
    column->addWidget(rule);
    column->addSpacing(10);

    m_list = new QListView(m_panel);
    m_list->setObjectName(QStringLiteral("questionList"));
    m_list->setAccessibleName(S::current().all_questions());
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ExamListSelectDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Theme::style(m_list, QStringLiteral("QListView { background: @surface; outline: none; }"
                                        "QListView::item:selected { background: transparent; }"));
    // A click on the arrow of a row is no tap on the row: the arrow does nothing.
    m_list->viewport()->installEventFilter(this);
    // The viewport's filter sees the release before the view turns it into clicked, so
    // m_lastRelease already holds the point of this very click.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (!ExamListSelectDelegate::arrowRect(m_list->visualRect(index)).contains(m_lastRelease))
            chooseRow(index.row());
    });
    // Activated is a double click, a single click where the desktop opens on one, or Enter: a
    // mouse on the arrow is no activation of the row either.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) {
        if (!m_mouseOnArrow)
            chooseRow(index.row());
    });
    column->addWidget(m_list, 1);
    column->addSpacing(30);

    // Escape is the back request wherever the focus is in the panel (the list would keep it).
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &ExamListSelect::reject);

    // The bar got its initial index before onChanged was connected, so the first fill is made
    // here. It has to come after m_list is set, which examList uses.
    examList(initialFilter);
    setTabOrder(m_back, m_segmentBar->segment(0));
}

QWidget *ExamListSelect::buildHeader()
{
    auto *header = new QWidget(m_panel);
    header->setObjectName(QStringLiteral("examListHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    Theme::style(header, QStringLiteral("QWidget#examListHeader { background: @bar; border-top-left-radius: 4px;"
                                        " border-top-right-radius: 4px; }"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(8, 12, 16, 12);
    row->setSpacing(8);

    m_back = new QToolButton(header);
    m_back->setObjectName(QStringLiteral("examListBackButton"));
    Theme::style(m_back, Component::barIcon);
    Theme::follow(m_back, [back = m_back] {
        back->setIcon(MaterialIcons::icon(MaterialIcons::arrowBack, Theme::color(ThemeRole::BarText), 24));
    });
    m_back->setIconSize(QSize(24, 24));
    m_back->setFixedSize(40, 40);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setToolTip(S::current().run_close_question_list());
    m_back->setAccessibleName(S::current().run_close_question_list());
    // Goes to _clickCancel and not to reject, so the arrow closes the panel even when m_canDismiss
    // is false.
    connect(m_back, &QToolButton::clicked, this, &ExamListSelect::_clickCancel);
    row->addWidget(m_back, 0, Qt::AlignTop);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(5);
    auto *title = new QLabel(S::current().all_questions(), header);
    title->setObjectName(QStringLiteral("examListTitle"));
    Theme::style(title, QStringLiteral("color: @barText; font-size: $title; font-weight: 300;"));
    auto *examTitle = new QLabel(m_session.title(), header);
    examTitle->setObjectName(QStringLiteral("examListExamTitle"));
    // The title comes from the exam, and as plain text it is shown literally even if it contains
    // something that looks like markup.
    examTitle->setTextFormat(Qt::PlainText);
    Theme::style(examTitle, QStringLiteral("color: @barText; font-weight: bold; font-size: $small;"));
    titles->addWidget(title);
    titles->addWidget(examTitle);
    row->addLayout(titles, 1);
    return header;
}

QWidget *ExamListSelect::buildColumnHeader()
{
    auto *header = new QWidget(m_panel);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(30);
    auto *number = new QLabel(S::current().no(), header);
    number->setObjectName(QStringLiteral("columnNo"));
    auto *answer = new QLabel(S::current().answer(), header);
    answer->setObjectName(QStringLiteral("columnAnswer"));
    for (QLabel *label : {number, answer})
        Theme::style(label, QStringLiteral("font-size: $label; font-weight: 500; color: @ink;"));
    row->addWidget(number);
    row->addSpacing(100);
    row->addWidget(answer);
    row->addStretch();
    return header;
}

// Refills the model, then selects the row of the current question and centres it. If the filter
// leaves that question out, rowOfPosition gives -1, which becomes row 0; if the filter has no
// rows, nothing is selected.
void ExamListSelect::examList(int filterIndex)
{
    m_filterIndex = filterIndex;
    m_model->setFilter(filterIndex);
    // Looked up only after setFilter, since the model reset replaces the rows and clears the
    // view's current index.
    const int currentRow = std::max(0, m_model->rowOfPosition(m_session.position()));
    if (m_model->rowCount() > 0) {
        const QModelIndex index = m_model->index(std::min(currentRow, m_model->rowCount() - 1));
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
}

void ExamListSelect::chooseRow(int row)
{
    // One mouse click can emit both clicked and activated where the desktop opens on a single
    // click. m_chosen stops the second from moving the run and calling back again.
    if (m_chosen || row < 0 || row >= m_model->rowCount())
        return;
    m_chosen = true;
    // The row's own position in the run, whatever its ID says.
    const int position = m_model->index(row).data(ExamListSelectModel::PositionRole).toInt();
    // After this call the row number may stand for another question, because the model rebuilds
    // its rows on positionChanged. Under Incomplete, moving from position 4 to 7 drops the first
    // three rows, so the callback gets the position read beforehand.
    m_session.goTo(position);
    if (m_onSelect)
        m_onSelect(position);
    done(QDialog::Accepted);
}

void ExamListSelect::_clickCancel()
{
    // Calls the base class directly, since the override below would refuse when m_canDismiss is
    // false.
    QDialog::reject();
}

// Escape and the window's close request: only when the panel may be dismissed.
void ExamListSelect::reject()
{
    if (m_canDismiss)
        QDialog::reject();
}

void ExamListSelect::showEvent(QShowEvent *event)
{
    fitToWindow();
    // Showing the dialog again does no harm: Qt keeps a single entry for a filter that is
    // installed twice on the same object.
    if (parentWidget())
        parentWidget()->window()->installEventFilter(this);
    QDialog::showEvent(event);
    // With the focus in the list, Up, Down and Enter work at once.
    m_list->setFocus(Qt::PopupFocusReason);
}

void ExamListSelect::fitToWindow()
{
    const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return;
    // A dialog is a window of its own and is placed in screen coordinates, so the corner of the
    // parent's window is mapped to global first.
    setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

void ExamListSelect::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The panel is flush right: a width of 1000 gives a panel of 860 starting at x = 140. The
    // strip left of it belongs to the dialog, and a press there closes it.
    const int panelWidth = int(width() * panelWidthFactor);
    m_panel->setGeometry(width() - panelWidth, 0, panelWidth, height());
}

void ExamListSelect::mousePressEvent(QMouseEvent *event)
{
    // Presses beside the panel close it whatever m_canDismiss says; the base class does not get
    // them, as the dialog is already closing.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        _clickCancel();
        return;
    }
    QDialog::mousePressEvent(event);
}

// Only takes notes and follows the window; the events themselves go on to the base class, so the
// list still handles its clicks and keys.
bool ExamListSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Only the release point matters to clicked, while m_mouseOnArrow is updated on press
            // and double click too, because activated can follow from those.
            if (event->type() == QEvent::MouseButtonRelease)
                m_lastRelease = at;
            const QModelIndex index = m_list->indexAt(at);
            m_mouseOnArrow = index.isValid() && ExamListSelectDelegate::arrowRect(m_list->visualRect(index)).contains(at);
            break;
        }
        default:
            break;
        }
    }
    // Enter must choose the current row even if the mouse was last on an arrow. The flag is
    // cleared here, before the list sees the key and emits activated.
    if (watched == m_list && event->type() == QEvent::KeyPress)
        m_mouseOnArrow = false;
    if (parentWidget() && watched == parentWidget()->window()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        fitToWindow();
    return QDialog::eventFilter(watched, event);
}
