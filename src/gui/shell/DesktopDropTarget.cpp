// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/DesktopDropTarget.h"

#include "gui/navigation/BasePage.h"
#include "gui/widgets/DropVeil.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

// Accepts drags that carry URLs over the wrapped content and turns a drop into a list of local
// paths. Enter, leave and drop change the state through setDragOver, which keeps the flag and the
// veil in step, and do so only while screenShown() holds. The veil is not in the layout, so its
// geometry is set by hand there and on each resize.
DesktopDropTarget::DesktopDropTarget(QWidget *content, BasePage *screen, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_screen(screen)
    , m_veil(new DropVeil(this))
{
    setObjectName(QStringLiteral("desktopDropTarget"));
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

bool DesktopDropTarget::screenShown() const
{
    return m_screen && m_screen->mounted();
}

void DesktopDropTarget::setDragOver(bool dragOver)
{
    m_dragOver = dragOver;
    m_veil->setGeometry(rect());
    m_veil->setActive(dragOver);
}

void DesktopDropTarget::dragEnterEvent(QDragEnterEvent *event)
{
    // An enter event left unaccepted means that this widget gets no drop from the drag.
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    if (screenShown())
        setDragOver(true);
}

void DesktopDropTarget::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    if (screenShown())
        setDragOver(false);
}

void DesktopDropTarget::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Other URLs are left out: a file URL for /tmp/a.axo together with a web link gives just
        // "/tmp/a.axo". A drop of web links alone still emits filesDropped, with an empty list.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    if (!screenShown())
        return;
    setDragOver(false);
    emit filesDropped(paths);
}

void DesktopDropTarget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_veil->setGeometry(rect());
}
