// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

class DesignWorkspace;
class DragDropSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RectCanvas;
class TilePictures;

// A drag-and-drop question drawn on its board picture: the tiles at their places and the boxes
// they are dropped on, on one canvas. A tile shows a picture of its own or a text the designer
// draws into its picture; the box's tile is chosen from a list. The format's doubling of every
// tile and box is written by the question's model, never shown.
class DragDropEditor : public QWidget
{
    Q_OBJECT
public:
    DragDropEditor(DesignWorkspace &workspace, const TilePictures &tiles, QWidget *parent = nullptr);

    void showQuestion(int index);
    RectCanvas *canvas() const { return m_canvas; }

    // What the buttons do.
    void addTile();
    void makeBoard();

signals:
    void statusMessage(const QString &text);

private:
    void refresh();
    void showCurrent();
    void change(const std::function<void(DragDropSet &)> &edit, const QString &mergeKey = {});
    // The canvas's items are the tiles, then the boxes.
    int tileCount() const;
    void setTileText(int tile, const QString &text);
    void setTilePicture(int tile, const QString &picture, const QString &text);
    QCoro::Task<> chooseTilePicture();
    void redrawIfStale(int tile);

    DesignWorkspace &m_workspace;
    const TilePictures &m_tiles;
    int m_index = -1;
    int m_shownTile = -1;
    bool m_filling = false;
    RectCanvas *m_canvas = nullptr;
    QStackedWidget *m_details = nullptr;
    QLineEdit *m_tileLabel = nullptr;
    QLineEdit *m_tileText = nullptr;
    QPushButton *m_tilePicture = nullptr;
    QComboBox *m_boxTile = nullptr;
    QPushButton *m_addTile = nullptr;
    QPushButton *m_addBox = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_makeBoard = nullptr;
};
