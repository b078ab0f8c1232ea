// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/api_response.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace lumora {

// The answers the screens showed, kept on disk per account so that a screen
// can show them at once (and offline) before the fresh answer replaces them.
//
// Layout under the root (the application's cache folder, 0700):
//   session.json          which account the current session token belongs to
//                         (digests only: neither the token nor the user id)
//   <account>/<key>.json  one answer: its body and validators (0600)
// An account is a digest of the user id; an entry's file name a digest of
// its request. The whole cache is bounded; the least recently used entries
// go first. An entry that cannot be read is removed and counts as a miss.
class ResponseCache : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 defaultMaxBytes = 32LL * 1024 * 1024;

    struct Entry {
        QString body;
        QByteArray etag;
        QByteArray lastModified;
        QDateTime storedAt;
    };
    // The session token of the moment (none when signed out).
    using TokenSource = std::function<std::optional<QString>()>;

    ResponseCache(QString root, TokenSource token, qint64 maxBytes = defaultMaxBytes, QObject *parent = nullptr);

    // <cache folder>/responses.
    static QString defaultRoot();
    // The registered cache, or none (then nothing is kept).
    static ResponseCache *registered();
    // The key of a GET: its path and encoded query.
    static QString keyOf(const QString &path, const QByteArray &encodedQuery);

    // The signed-in user's account owns the current session from now on.
    void bindAccount(const QString &userId);
    // The folder of the current session's account; empty when the session
    // has none (signed out, or a token no account was bound to).
    QString accountDir();
    // Its name alone (a digest), empty when none.
    QString accountKey();

    std::optional<Entry> lookup(const QString &key);
    // Keeps a 2xx answer (the validators it carried with it).
    void store(const QString &key, const ApiResponse &response);
    void remove(const QString &key);
    // Every account's answers and the session binding.
    void clear();

    QString root() const { return m_root; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    QString entryPath(const QString &dir, const QString &key) const;
    // An answer that came while the session had no account yet: written
    // when bindAccount() names it.
    void holdUntilBound(const QString &key, const ApiResponse &response);
    void evictIfFull();
    qint64 scanTotal() const;

    QString m_root;
    TokenSource m_token;
    qint64 m_maxBytes;
    QByteArray m_session; // digest of the token m_account was resolved for
    QString m_account;
    qint64 m_total = -1; // bytes of all entries; -1 until counted
    std::map<QString, ApiResponse> m_pending;
    QByteArray m_pendingSession; // digest of the token m_pending came for
};

} // namespace lumora
