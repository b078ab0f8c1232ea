// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/focus_releaser.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace lumora {

namespace {

// Watches a window's presses and takes the focus from a text input when one lands outside its
// field. itemChange keeps the event filter on the window the item is in, eventFilter passes on the
// first point of a press, and pressedAt compares it with the field's outline.
bool isTextInput(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// The item whose bounds count as "the field".
const QQuickItem *boundaryOf(const QQuickItem *input)
{
    for (const QQuickItem *item = input; item; item = item->parentItem()) {
        // Items without the property read as false, so the walk goes on upwards. The nearest
        // marked item wins; with none, the input's own bounds count.
        if (item->property("focusBoundary").toBool())
            return item;
    }
    return input;
}

} // namespace

FocusReleaser::FocusReleaser(QQuickItem *parent) : QQuickItem(parent)
{
}

FocusReleaser::~FocusReleaser()
{
    watch(nullptr);
}

void FocusReleaser::itemChange(ItemChange change, const ItemChangeData &data)
{
    // The window is null when the item leaves its scene, which just removes the filter.
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

void FocusReleaser::watch(QQuickWindow *window)
{
    // The old window must lose the filter before the pointer changes, or its presses would still
    // arrive here. The QPointer is null if that window is already gone.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool FocusReleaser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: {
            // In Qt 6 the mouse, touch and tablet events all derive from QPointerEvent.
            auto *pointerEvent = static_cast<QPointerEvent *>(event);
            if (pointerEvent->pointCount() > 0)
                pressedAt(pointerEvent->point(0).scenePosition());
            break;
        }
        default:
            break;
        }
    }
    // The press is not consumed, so the item under it still gets it.
    return QQuickItem::eventFilter(watched, event);
}

void FocusReleaser::pressedAt(const QPointF &scenePos)
{
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    if (!isTextInput(focused))
        return;
    const QQuickItem *boundary = boundaryOf(focused);
    // Mapped to scene coordinates because the press position is in them.
    const QRectF area = boundary->mapRectToScene(QRectF(0, 0, boundary->width(), boundary->height()));
    if (!area.contains(scenePos))
        focused->setFocus(false, Qt::MouseFocusReason);
}

} // namespace lumora
