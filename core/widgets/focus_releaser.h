// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace lumora {

// Put one in the root of a window: a press anywhere outside the text field
// that holds the keyboard focus takes the focus away from it (the field's
// cursor goes, the keyboard input ends). A field marks its whole outline,
// suffix and prefix included, as inside by setting the property
// `focusBoundary: true` on an ancestor of its text input.
class FocusReleaser : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FocusReleaser(QQuickItem *parent = nullptr);
    ~FocusReleaser() override;

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    void pressedAt(const QPointF &scenePos);

    QPointer<QQuickWindow> m_window;
};

} // namespace lumora
