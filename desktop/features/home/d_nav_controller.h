// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/controller.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Which page the desktop shell shows. One instance for the whole run; it is
// not reset at sign-out, so the next sign-in opens on the last page.
class DNavController : public lumora::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Found in the ServiceRegistry")
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(Page page READ page NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString pageText READ pageText NOTIFY selectedIndexChanged)
public:
    // The body of the shell for an index: the two pages of the bar, or a
    // text key shown alone.
    enum Page { HomePage, NotificationsPage, TextPage };
    Q_ENUM(Page)

    explicit DNavController(QObject *parent = nullptr) : Controller(parent) {}

    int selectedIndex() const { return m_selectedIndex; }
    // Any integer; watchers hear only of a real change.
    Q_INVOKABLE void selectItem(int index);

    static Page pageOf(int index);
    // The text key of a TextPage index; empty for the two real pages.
    static QString pageTextOf(int index);
    Page page() const { return pageOf(m_selectedIndex); }
    QString pageText() const { return pageTextOf(m_selectedIndex); }

signals:
    void selectedIndexChanged();

private:
    int m_selectedIndex = 0;
};

} // namespace lumora
