// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class ExamListSelectModel;
class ExamSessionService;
class QFrame;
class QListView;
class QToolButton;
class SegmentBar;

// The question navigator of the runner: a side panel over the window listing the questions of
// the current run with the answer given to each, filtered by All, Incomplete or Marked, and in a
// review also by Wrong.
// Choosing a row (click, or Up/Down and Enter) shows that question in the runner and closes the
// panel. A click beside the panel or the back arrow closes it; Escape too when canDismiss.
class ExamListSelect : public QDialog
{
    Q_OBJECT
public:
    // Opens on the filter initialFilter (Wrong only in a review, else All).
    ExamListSelect(ExamSessionService &session, bool canDismiss, std::function<void(int)> onSelect, QWidget *parent,
                   int initialFilter = 0);

    int filterIndex() const { return m_filterIndex; }
    SegmentBar *segmentBar() const { return m_segmentBar; }
    QListView *listView() const { return m_list; }
    ExamListSelectModel *model() const { return m_model; }
    QToolButton *backButton() const { return m_back; }
    QFrame *panel() const { return m_panel; }

    // Lists the questions of a filter.
    void examList(int filterIndex);
    // What a tap on a row does: the run moves to the row's question and the panel closes.
    void chooseRow(int row);

    void _clickCancel();

    static constexpr double panelWidthFactor = 0.86;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildColumnHeader();
    void fitToWindow();

    ExamSessionService &m_session;
    bool m_canDismiss;
    std::function<void(int)> m_onSelect;
    int m_filterIndex = 0;
    bool m_chosen = false;
    QPoint m_lastRelease;
    // The last mouse event in the list was on a row's arrow (until a key is pressed).
    bool m_mouseOnArrow = false;
    QFrame *m_panel;
    QToolButton *m_back = nullptr;
    SegmentBar *m_segmentBar = nullptr;
    QListView *m_list = nullptr;
    ExamListSelectModel *m_model;
};
