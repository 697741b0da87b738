#pragma once

#include <QPoint>
#include <QPointer>
#include <QStackedWidget>

// Pages side by side, one shown at a time; a horizontal swipe with the mouse moves to the
// neighbouring page.
class SwipePager : public QStackedWidget
{
    Q_OBJECT
public:
    static constexpr int swipeDistance = 80;

    explicit SwipePager(QWidget *parent = nullptr);
    ~SwipePager() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInside(QObject *object) const;
    void swipe(int direction);

    bool m_tracking = false;
    QPoint m_pressAt;
};
