// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Holds the pages of a window. While a modal popup (a sheet, a dialog, a
// drawer) is open in the window, the pages are off the accessibility tree:
// a screen reader reads the popup alone, as a sighted user sees only it
// above the dimmed page. Non-modal popups (tool tips) leave the pages as
// they are. Popups live in the window's overlay, outside this item.
//
// Qt Quick lists an item on the tree only once it has an Accessible
// attached object, so the QML declaration gives it a role
// (Accessible.role: Accessible.Pane).
class ModalScope : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
public:
    explicit ModalScope(QQuickItem *parent = nullptr);

    bool covered() const { return m_covered; }

signals:
    void coveredChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void watchWindow(QQuickWindow *window);
    void watchOverlay();
    void recheck();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_overlay;
    QList<QMetaObject::Connection> m_windowConnections;
    QList<QMetaObject::Connection> m_overlayConnections;
    QList<QMetaObject::Connection> m_itemConnections;
    bool m_covered = false;
};

} // namespace lumora
