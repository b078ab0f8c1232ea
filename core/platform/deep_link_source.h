// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace lumora {

// Incoming links (lumora:...#/route). Links that arrive before anyone
// listens are kept and delivered by start().
class DeepLinkSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void deliver(const QUrl &link)
    {
        if (m_started)
            emit linkReceived(link);
        else
            m_pending.append(link);
    }
    void start()
    {
        m_started = true;
        const auto pending = std::exchange(m_pending, {});
        for (const QUrl &link : pending)
            emit linkReceived(link);
    }
    void stop() { m_started = false; }

signals:
    void linkReceived(const QUrl &link);

private:
    bool m_started = false;
    QList<QUrl> m_pending;
};

} // namespace lumora
