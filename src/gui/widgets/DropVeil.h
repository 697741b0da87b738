// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The veil over a drop area while files are dragged over it: a translucent dark layer with a
// centred panel holding a download icon. It never takes pointer input.
class DropVeil : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fadeMs = 150;

    explicit DropVeil(QWidget *parent = nullptr);

    // Fades the veil in or out.
    void setActive(bool active);
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
    QGraphicsOpacityEffect *m_effect;
    QPropertyAnimation *m_fade;
};
