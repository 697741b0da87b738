// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class BasePage;
class DropVeil;

// Wraps an area of a screen as a target for files dragged from the desktop. While a drag is
// over it the flag is set and a veil covers the area; a drop hands over the local paths in
// order. Nothing happens once the screen is no longer shown.
class DesktopDropTarget : public QWidget
{
    Q_OBJECT
public:
    DesktopDropTarget(QWidget *content, BasePage *screen, QWidget *parent = nullptr);

    bool isDragOver() const { return m_dragOver; }
    DropVeil *veil() const { return m_veil; }

signals:
    void filesDropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool screenShown() const;
    void setDragOver(bool dragOver);

    QWidget *m_content;
    BasePage *m_screen;
    DropVeil *m_veil;
    bool m_dragOver = false;
};
