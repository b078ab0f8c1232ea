// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace lumora {

// The loads of one page or controller. cancel(), or destroying the scope,
// aborts those still on the wire or waiting for a retry: their operations
// end with RestError kind Canceled, never retried. Loads started after a
// cancel() run normally. A data source holds one and passes it along:
//   co_await RestApiService::get(path, query, &m_loads);
// Sending data (a POST) is never cancelled: it may already have reached
// the server.
class RequestScope : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RequestScope() override { cancel(); }

    void cancel()
    {
        ++m_generation;
        emit canceled();
    }
    quint64 generation() const { return m_generation; }

signals:
    // Receivers connect queued: the replies end on the next turn of the
    // event loop, never inside the caller (a close hook, a destructor).
    void canceled();

private:
    quint64 m_generation = 0;
};

} // namespace lumora
