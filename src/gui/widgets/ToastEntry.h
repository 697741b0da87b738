// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

// The overlay entry of the toast: a translucent card with the message, its top edge at three
// quarters of the window height, centred with 40 pixels free at either side.
class ToastEntry : public QWidget
{
    Q_OBJECT
public:
    explicit ToastEntry(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    // Fades the card in over 100 ms (true) or out over 400 ms (false).
    void setShowing(bool showing);
    qreal opacity() const;
    QRect cardGeometry() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCard();

    QLabel *m_card;
    QGraphicsOpacityEffect *m_effect;
    QPropertyAnimation *m_fade;
};
