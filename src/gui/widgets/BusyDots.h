#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A busy indicator: a ring of dots that light up in turn, one turn per period.
class BusyDots : public QWidget
{
    Q_OBJECT
public:
    explicit BusyDots(const QColor &color, int size = 50, int periodMs = 1200, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    int m_size;
    int m_periodMs;
    QElapsedTimer m_clock;
    QTimer m_tick;
};
