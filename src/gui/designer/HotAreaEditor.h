// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

class DesignWorkspace;
class HotAreaSet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RectCanvas;

// The hot areas of a question, drawn on its answer picture: the canvas, and beside it the chosen
// area's label and whether it is right. Two areas with the same top edge are shown as a problem
// with a button that moves the later ones down by a pixel.
class HotAreaEditor : public QWidget
{
    Q_OBJECT
public:
    explicit HotAreaEditor(DesignWorkspace &workspace, QWidget *parent = nullptr);

    void showQuestion(int index);
    RectCanvas *canvas() const { return m_canvas; }

private:
    void refresh();
    void showCurrent();
    void change(const std::function<void(HotAreaSet &)> &edit, const QString &text, const QString &mergeKey = {});

    DesignWorkspace &m_workspace;
    int m_index = -1;
    bool m_filling = false;
    RectCanvas *m_canvas = nullptr;
    QLineEdit *m_label = nullptr;
    QCheckBox *m_right = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_sharedTops = nullptr;
    QPushButton *m_fixTops = nullptr;
};
