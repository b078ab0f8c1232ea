// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/api_response.h"

#include <boost/json.hpp>

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace lumora {

class ResponseCache;

// Small writes made while the server cannot be reached (a notification
// marked read, a lesson's read mark), kept per account on disk and sent in
// the order they were made when the connection returns. An action leaves
// the queue only once the server has answered it; the queue is emptied at
// sign-out. Anything that cannot wait (the queue full, no account known)
// is refused, and the caller says so.
class OfflineQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxActions = 500;

    struct Action {
        QString path;
        std::optional<boost::json::object> body;
        bool operator==(const Action &) const = default;
    };
    enum class Outcome { Answered, Queued, Refused };
    struct Sent {
        Outcome outcome = Outcome::Refused;
        ApiResponse response; // when Answered
    };

    // `dir`: where the queues live (one file per account); `cache` names the account.
    OfflineQueue(QString dir, ResponseCache *cache, QObject *parent = nullptr);

    // <application data folder>/outbox.
    static QString defaultDir();
    static OfflineQueue *registered();

    // POST `path` now, or queue it: when the device is offline, when earlier
    // actions still wait (order is kept), or when the request gets no answer.
    QCoro::Task<Sent> sendOrQueue(QString path, std::optional<boost::json::object> body, bool connected);

    // Sends what waits, in order, until the queue is empty or a request gets
    // no answer (the rest waits for the next time).
    QCoro::Task<> replay();

    QList<Action> pending();
    // Every account's queue.
    void clear();

signals:
    void pendingChanged();

private:
    QString filePath();
    QList<Action> load(const QString &file);
    bool save(const QString &file, const QList<Action> &actions);
    bool enqueue(const Action &action);

    QString m_dir;
    ResponseCache *m_cache;
    bool m_replaying = false;
};

} // namespace lumora
