// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStackedWidget>

class SlidableListView;

// The body of a record list: a small spinner, centred with 16 pixels of room, until the query
// has ended, then the list.
class RecordListBody : public QStackedWidget
{
    Q_OBJECT
public:
    explicit RecordListBody(SlidableListView *list, QWidget *parent = nullptr);

    void showSpinner();
    void showList();
    bool isLoading() const;
    SlidableListView *list() const { return m_list; }

private:
    QWidget *m_spinnerPage;
    SlidableListView *m_list;
};
