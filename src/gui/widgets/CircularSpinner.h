#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A small circular busy indicator: a thin arc turning round, animated only while shown.
class CircularSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit CircularSpinner(const QColor &color, int size = 24, int lineWidth = 2, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    int m_size;
    int m_lineWidth;
    QElapsedTimer m_clock;
    QTimer m_tick;
};
