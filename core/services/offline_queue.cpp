// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/offline_queue.h"

#include "core/service_registry.h"
#include "core/services/response_cache.h"
#include "core/services/rest_api_service.h"
#include "core/utils/logging.h"
#include "core/utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QtDebug>

namespace lumora {

namespace json = boost::json;

// Keeps POST requests that got no answer in one JSON file per account and sends them again later,
// oldest first. sendOrQueue() posts directly when nothing waits and no replay runs; otherwise
// enqueue() appends the request to the file. replay() posts from the front and takes an action off
// unless its send ended in a retryable error. The file is the shared state: it is loaded, changed
// and saved whole, and replay() re-reads it after a send.
OfflineQueue::OfflineQueue(QString dir, ResponseCache *cache, QObject *parent)
    : QObject(parent), m_dir(std::move(dir)), m_cache(cache)
{
}

QString OfflineQueue::defaultDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/outbox");
}

OfflineQueue *OfflineQueue::registered()
{
    auto &registry = ServiceRegistry::instance();
    return registry.isRegistered<OfflineQueue>() ? registry.find<OfflineQueue>() : nullptr;
}

QString OfflineQueue::filePath()
{
    // An empty path means that no account is known: load() then gives an empty list and enqueue()
    // refuses.
    const QString account = m_cache ? m_cache->accountKey() : QString();
    return account.isEmpty() ? QString() : m_dir + QLatin1Char('/') + account + QStringLiteral(".json");
}

QList<OfflineQueue::Action> OfflineQueue::load(const QString &file)
{
    QList<Action> actions;
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        return actions;
    json::error_code ec;
    const json::value v = json::parse(f.readAll().toStdString(), ec);
    if (ec || !v.is_array()) {
        // Better a lost mark than a queue that blocks every later one.
        qCInfo(lcNet).noquote() << "A damaged queue of waiting actions was discarded";
        f.remove();
        return actions;
    }
    for (const json::value &element : v.get_array()) {
        // An element that is no object or has no text under "path" is skipped, and the rest still
        // loads.
        const json::object *o = element.if_object();
        const json::string *path = o ? o->if_contains("path") ? o->at("path").if_string() : nullptr : nullptr;
        if (!path)
            continue;
        Action action{QString::fromUtf8(path->data(), qsizetype(path->size())), std::nullopt};
        if (const json::value *body = o->if_contains("body"); body && body->is_object())
            action.body = body->get_object();
        actions.append(std::move(action));
    }
    return actions;
}

bool OfflineQueue::save(const QString &file, const QList<Action> &actions)
{
    // An empty queue is no file at all, so a file already absent counts as saved.
    if (actions.isEmpty())
        return !QFile::exists(file) || QFile::remove(file);
    json::array out;
    for (const Action &action : actions) {
        json::object o;
        o["path"] = action.path.toStdString();
        o["body"] = action.body ? json::value(*action.body) : json::value(nullptr);
        out.push_back(std::move(o));
    }
    const std::string text = json::serialize(out);
    return makePrivateDir(m_dir) && writePrivateFile(file, QByteArray::fromStdString(text));
}

bool OfflineQueue::enqueue(const Action &action)
{
    const QString file = filePath();
    if (file.isEmpty())
        return false;
    QList<Action> actions = load(file);
    // With 499 actions stored one more fits; at 500 the new one is refused and the older ones
    // stay.
    if (actions.size() >= maxActions)
        return false;
    actions.append(action);
    if (!save(file, actions))
        return false;
    qCInfo(lcNet).noquote() << "Offline: an action waits to be sent (" + QString::number(actions.size()) + " waiting)";
    emit pendingChanged();
    return true;
}

QList<OfflineQueue::Action> OfflineQueue::pending()
{
    return load(filePath());
}

QCoro::Task<OfflineQueue::Sent> OfflineQueue::sendOrQueue(QString path, std::optional<json::object> body,
                                                          bool connected)
{
    const Action action{path, body};
    // A direct post here would overtake the waiting actions, or the one replay() is sending at
    // this moment.
    if (!connected || !pending().isEmpty() || m_replaying)
        co_return Sent{enqueue(action) ? Outcome::Queued : Outcome::Refused, {}};
    QPointer<OfflineQueue> self(this);
    try {
        ApiResponse response = co_await RestApiService::post(path, body);
        co_return Sent{Outcome::Answered, std::move(response)};
    } catch (const RestError &e) {
        // The default Sent is Refused. It is also the result when this queue was destroyed during
        // the wait: self is then null and enqueue() cannot be called.
        if (!e.isRetryable() || !self)
            co_return Sent{};
    }
    co_return Sent{self->enqueue(action) ? Outcome::Queued : Outcome::Refused, {}};
}

QCoro::Task<> OfflineQueue::replay()
{
    if (m_replaying)
        co_return;
    QPointer<OfflineQueue> self(this);
    m_replaying = true;
    const QString file = filePath();
    QList<Action> actions = load(file);
    while (!actions.isEmpty()) {
        const Action action = actions.first();
        try {
            const ApiResponse response = co_await RestApiService::post(action.path, action.body);
            // An answer outside 200 to 299 is logged but still goes on to the removal below;
            // otherwise a refused action would hold up those behind it.
            if (response.statusCode < 200 || response.statusCode > 299)
                qCInfo(lcNet).noquote() << "A waiting action was refused by the server (HTTP "
                        + QString::number(response.statusCode) + ")";
        } catch (const RestError &e) {
            if (e.isRetryable())
                break; // still unreachable: the rest waits
            qCInfo(lcNet).noquote() << QStringLiteral("A waiting action could not be sent: ")
                    + QString::fromUtf8(e.what());
        }
        if (!self)
            co_return;
        // Signed out (or another account) meanwhile: its queue is gone.
        if (filePath() != file)
            break;
        // Re-read: actions queued during the send stay behind this one.
        actions = load(file);
        // With A and B queued and C added while A was sent, the file holds A, B, C and is saved as
        // B, C. The comparison keeps a different first action in place if the file changed
        // meanwhile.
        if (!actions.isEmpty() && actions.first() == action)
            actions.removeFirst();
        save(file, actions);
        emit pendingChanged();
    }
    m_replaying = false;
}

void OfflineQueue::clear()
{
    if (QDir(m_dir).exists() && !QDir(m_dir).removeRecursively())
        qCInfo(lcNet).noquote() << "The queue of waiting actions could not be emptied completely";
    emit pendingChanged();
}

} // namespace lumora
