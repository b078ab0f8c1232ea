// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/modal_scope.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

namespace lumora {

namespace {

// The scope on the accessibility tree: its child items while uncovered;
// invisible and without children while covered.
class ModalScopeAccessible : public QAccessibleObject
{
public:
    explicit ModalScopeAccessible(ModalScope *scope) : QAccessibleObject(scope) {}

    ModalScope *scope() const { return static_cast<ModalScope *>(object()); }

    QWindow *window() const override { return scope()->window(); }
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QString text(QAccessible::Text) const override { return {}; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (scope()->covered() || !scope()->isVisible() || !scope()->window() || !scope()->window()->isVisible())
            state.invisible = true;
        return state;
    }

    QRect rect() const override
    {
        QQuickWindow *window = scope()->window();
        if (!window || !scope()->isVisible())
            return {};
        const QPointF topLeft = scope()->mapToScene({0, 0});
        return QRect(window->mapToGlobal(topLeft.toPoint()), QSize(int(scope()->width()), int(scope()->height())));
    }

    // The nearest ancestor that lists this scope among its children.
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = scope()->window();
        for (QQuickItem *item = scope()->parentItem(); item; item = item->parentItem()) {
            if (window && item == window->contentItem())
                break;
            QAccessibleInterface *candidate = QAccessible::queryAccessibleInterface(item);
            if (candidate && candidate->indexOfChild(this) >= 0)
                return candidate;
        }
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }

    int childCount() const override { return children().size(); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> items = children();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? children().indexOf(qobject_cast<QQuickItem *>(child->object())) : -1;
    }

private:
    // As Qt Quick lists them: the nearest descendants that are on the tree
    // (those without an Accessible attached object have no interface).
    QList<QQuickItem *> children() const
    {
        QList<QQuickItem *> out;
        if (!scope()->covered())
            collect(scope(), out);
        return out;
    }
    static void collect(const QQuickItem *item, QList<QQuickItem *> &out)
    {
        for (QQuickItem *child : item->childItems()) {
            if (QAccessible::queryAccessibleInterface(child))
                out << child;
            else
                collect(child, out);
        }
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(ModalScope::staticMetaObject.className()))
        if (auto *scope = qobject_cast<ModalScope *>(object))
            return new ModalScopeAccessible(scope);
    return nullptr;
}

// A popup's item sits in the overlay while the popup is open; the popup
// itself (its QObject parent) says whether it is modal.
bool isOpenModalPopup(const QQuickItem *item)
{
    return item->isVisible() && item->parent() && item->parent()->property("modal").toBool();
}

} // namespace

ModalScope::ModalScope(QQuickItem *parent) : QQuickItem(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ModalScope::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange)
        watchWindow(data.window);
    QQuickItem::itemChange(change, data);
}

void ModalScope::watchWindow(QQuickWindow *window)
{
    for (const auto &c : std::as_const(m_windowConnections))
        disconnect(c);
    m_windowConnections.clear();
    m_window = window;
    // The overlay is made with the first popup of the window. It joins the
    // window while still being constructed (not yet an overlay by its
    // type), hence the look once the event loop is back.
    if (window)
        m_windowConnections << connect(window->contentItem(), &QQuickItem::childrenChanged, this,
                                       &ModalScope::watchOverlay, Qt::QueuedConnection);
    watchOverlay();
}

void ModalScope::watchOverlay()
{
    QQuickItem *overlay = nullptr;
    if (m_window) {
        for (QQuickItem *child : m_window->contentItem()->childItems())
            if (child->inherits("QQuickOverlay"))
                overlay = child;
    }
    if (overlay != m_overlay) {
        for (const auto &c : std::as_const(m_overlayConnections))
            disconnect(c);
        m_overlayConnections.clear();
        m_overlay = overlay;
        if (overlay)
            m_overlayConnections << connect(overlay, &QQuickItem::childrenChanged, this, &ModalScope::recheck);
    }
    recheck();
}

void ModalScope::recheck()
{
    // A popup also shows and hides its item within the overlay.
    for (const auto &c : std::as_const(m_itemConnections))
        disconnect(c);
    m_itemConnections.clear();
    bool covered = false;
    if (m_overlay) {
        for (QQuickItem *item : m_overlay->childItems()) {
            m_itemConnections << connect(item, &QQuickItem::visibleChanged, this, &ModalScope::recheck);
            covered = covered || isOpenModalPopup(item);
        }
    }
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit coveredChanged();
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent stateEvent(this, changed);
    QAccessible::updateAccessibility(&stateEvent);
    QAccessibleEvent shown(this, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace lumora
