#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// A row of equally wide tabs on a coloured band with a line under the current one.
class TabBand : public QWidget
{
    Q_OBJECT
public:
    static constexpr int bandHeight = 48;
    static constexpr int indicatorWeight = 2;

    TabBand(const QStringList &titles, const QColor &band, const QColor &indicator, QWidget *parent = nullptr);

    QStringList titles() const { return m_titles; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QRect tabRect(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_titles;
    QColor m_band;
    QColor m_indicator;
    int m_current = 0;
};
