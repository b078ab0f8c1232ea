// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/response_cache.h"

#include "core/service_registry.h"
#include "core/utils/logging.h"
#include "core/utils/private_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <utility>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>
#include <algorithm>

namespace lumora {

namespace {

// Keeps successful answers on disk, one JSON file per key in a folder per account, within a byte
// limit shared by all accounts. bindAccount() ties the current token to a user and records the
// pair as digests in session.json, from which accountKey() finds the account again at a later
// start. lookup(), store() and remove() go through accountDir(); an answer stored before the
// account is known waits in m_pending until bindAccount() stores it. m_total follows the size of
// the entries, and evictIfFull() deletes the least recently used ones when it passes the limit.
const QString sessionFile = QStringLiteral("session.json");

// The purpose goes into the hash, so the same text gives unrelated digests as a session, an
// account or an entry. 64 hex characters are the whole SHA-256; accounts use the first 32 and
// entries the first 40.
QByteArray digest(const char *purpose, const QString &text, int hexChars = 64)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray("lumora-cache:") + purpose + '\n');
    hash.addData(text.toUtf8());
    return hash.result().toHex().left(hexChars);
}

// An account read back from session.json becomes part of a path, so it must look like what
// digest() makes; a name such as "../x" does not match.
bool isAccountName(const QString &name)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    return hex.match(name).hasMatch();
}

} // namespace

ResponseCache::ResponseCache(QString root, TokenSource token, qint64 maxBytes, QObject *parent)
    : QObject(parent), m_root(std::move(root)), m_token(std::move(token)), m_maxBytes(maxBytes)
{
}

QString ResponseCache::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/responses");
}

ResponseCache *ResponseCache::registered()
{
    auto &registry = ServiceRegistry::instance();
    return registry.isRegistered<ResponseCache>() ? registry.find<ResponseCache>() : nullptr;
}

QString ResponseCache::keyOf(const QString &path, const QByteArray &encodedQuery)
{
    // Path "a/b" with query "page=2" gives "a/b?page=2", so each page has its own entry.
    return encodedQuery.isEmpty() ? path : path + QLatin1Char('?') + QString::fromLatin1(encodedQuery);
}

void ResponseCache::bindAccount(const QString &userId)
{
    const std::optional<QString> token = m_token ? m_token() : std::nullopt;
    if (!token || token->isEmpty() || userId.isEmpty())
        return;
    const QByteArray session = digest("session", *token);
    const QString account = QString::fromLatin1(digest("account", userId, 32));
    if (session == m_session && account == m_account)
        return;
    // Set before the folders are made and before the held answers are stored: store() finds the
    // account through these two members.
    m_session = session;
    m_account = account;
    if (!makePrivateDir(m_root) || !makePrivateDir(m_root + QLatin1Char('/') + account))
        return;
    QJsonObject binding{{QStringLiteral("account"), account},
                        {QStringLiteral("session"), QString::fromLatin1(session)}};
    // A failure here does not end the binding in memory; a later start just cannot read the
    // account from this file.
    if (!writePrivateFile(m_root + QLatin1Char('/') + sessionFile,
                          QJsonDocument(binding).toJson(QJsonDocument::Compact)))
        qCInfo(lcNet).noquote() << "Could not keep the account of the session in the cache folder";
    // What arrived before the account was known (the first start with a
    // new session) belongs to it.
    const auto held = std::exchange(m_pending, {});
    // The held answers were moved out first because store() may itself write to m_pending, which
    // must not change while it is walked. Those held under another session are dropped.
    if (m_pendingSession == session)
        for (const auto &[key, response] : held)
            store(key, response);
    m_pendingSession.clear();
}

QString ResponseCache::accountKey()
{
    const std::optional<QString> token = m_token ? m_token() : std::nullopt;
    if (!token || token->isEmpty())
        return {};
    const QByteArray session = digest("session", *token);
    // The file is read once per session digest. If it names no matching account, m_account stays
    // empty until bindAccount() sets it.
    if (session != m_session) {
        m_session = session;
        m_account.clear();
        QFile file(m_root + QLatin1Char('/') + sessionFile);
        if (file.open(QIODevice::ReadOnly) && file.size() < 4096) {
            const QJsonObject binding = QJsonDocument::fromJson(file.readAll()).object();
            const QString account = binding.value(QStringLiteral("account")).toString();
            // A binding left by an earlier token has another digest and is ignored, so a new
            // session does not open the folder of the previous account.
            if (binding.value(QStringLiteral("session")).toString().toLatin1() == session && isAccountName(account))
                m_account = account;
        }
    }
    return m_account;
}

QString ResponseCache::accountDir()
{
    const QString account = accountKey();
    return account.isEmpty() ? QString() : m_root + QLatin1Char('/') + account;
}

QString ResponseCache::entryPath(const QString &dir, const QString &key) const
{
    return dir + QLatin1Char('/') + QString::fromLatin1(digest("entry", key, 40)) + QStringLiteral(".json");
}

std::optional<ResponseCache::Entry> ResponseCache::lookup(const QString &key)
{
    const QString dir = accountDir();
    if (dir.isEmpty())
        return std::nullopt;
    const QString path = entryPath(dir, key);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    // A file above the whole limit is not read into memory; the empty document then makes it count
    // as damaged below.
    const QJsonDocument document =
        file.size() <= m_maxBytes ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    const QJsonObject o = document.object();
    const QJsonValue body = o.value(QStringLiteral("body"));
    // The full key is stored beside the body and compared, since the file name holds just a
    // shortened digest of it.
    if (!document.isObject() || o.value(QStringLiteral("key")).toString() != key || !body.isString()) {
        qCInfo(lcNet).noquote() << "A damaged cache entry was discarded";
        // Closed before removal, because Windows does not delete a file that is still open.
        file.close();
        remove(key);
        return std::nullopt;
    }
    // Recently used: the last to be evicted.
    file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return Entry{body.toString(), o.value(QStringLiteral("etag")).toString().toLatin1(),
                 o.value(QStringLiteral("last_modified")).toString().toLatin1(),
                 QDateTime::fromMSecsSinceEpoch(qint64(o.value(QStringLiteral("stored_at")).toDouble()))};
}

void ResponseCache::store(const QString &key, const ApiResponse &response)
{
    if (response.statusCode < 200 || response.statusCode > 299)
        return;
    const QString dir = accountDir();
    if (dir.isEmpty()) {
        holdUntilBound(key, response);
        return;
    }
    if (!makePrivateDir(dir))
        return;
    const QString path = entryPath(dir, key);
    // One answer may not crowd out all the others; an answer that long is
    // not written out first to find that out (its entry is at least as long).
    if (response.body.size() > m_maxBytes / 4) {
        // The older entry goes too, so that lookup() does not keep serving an answer that has been
        // replaced. With a limit of 1000, 250 is still accepted and 251 is not.
        QFile::remove(path);
        return;
    }
    const QJsonObject o{{QStringLiteral("key"), key},
                        {QStringLiteral("etag"), QString::fromLatin1(response.etag)},
                        {QStringLiteral("last_modified"), QString::fromLatin1(response.lastModified)},
                        {QStringLiteral("stored_at"), double(QDateTime::currentMSecsSinceEpoch())},
                        {QStringLiteral("body"), response.body}};
    const QByteArray data = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // Checked again on the real data: JSON escapes and the other fields make it longer than the
    // body.
    if (data.size() > m_maxBytes / 4) {
        QFile::remove(path);
        return;
    }
    // A negative total means not counted yet. The scan has to come before the write, or the new
    // entry would be counted twice.
    if (m_total < 0)
        m_total = scanTotal();
    // Replacing a 200 byte entry with one of 300 adds 100 to the total; a new entry counts in
    // full.
    const qint64 before = QFileInfo(path).exists() ? QFileInfo(path).size() : 0;
    if (!writePrivateFile(path, data))
        return;
    m_total += data.size() - before;
    if (m_total > m_maxBytes)
        evictIfFull();
}

void ResponseCache::holdUntilBound(const QString &key, const ApiResponse &response)
{
    const std::optional<QString> token = m_token ? m_token() : std::nullopt;
    if (!token || token->isEmpty())
        return;
    const QByteArray session = digest("session", *token);
    if (session != m_pendingSession) {
        m_pending.clear();
        m_pendingSession = session;
    }
    // Bounded like one entry on disk: the first answers of a start only.
    qint64 held = 0;
    // The answer held under the same key is left out of the sum, since the new one would replace
    // it.
    for (const auto &[k, r] : m_pending)
        if (k != key)
            held += r.body.size();
    if (held + response.body.size() > m_maxBytes / 4)
        return;
    m_pending.insert_or_assign(key, response);
}

void ResponseCache::remove(const QString &key)
{
    const QString dir = accountDir();
    if (dir.isEmpty())
        return;
    const QString path = entryPath(dir, key);
    // Read before the removal, as the size is gone with the file.
    const qint64 size = QFileInfo(path).size();
    if (QFile::remove(path) && m_total >= 0)
        m_total -= size;
}

void ResponseCache::clear()
{
    m_pending.clear();
    m_pendingSession.clear();
    m_session.clear();
    m_account.clear();
    // Makes the next store() count the folder again. session.json lies in the removed folder too,
    // so the account must be bound anew.
    m_total = -1;
    if (QDir(m_root).exists() && !QDir(m_root).removeRecursively())
        qCInfo(lcNet).noquote() << "The cache folder could not be emptied completely";
}

qint64 ResponseCache::scanTotal() const
{
    qint64 total = 0;
    QDirIterator it(m_root, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Files directly in the root, such as session.json, are no entries and do not count.
        if (it.fileInfo().dir().path() != m_root)
            total += it.fileInfo().size();
    }
    return total;
}

void ResponseCache::evictIfFull()
{
    QList<QFileInfo> entries;
    QDirIterator it(m_root, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().dir().path() != m_root)
            entries.append(it.fileInfo());
    }
    // Oldest first, over the folders of all accounts; lookup() renews the time of an entry it
    // returns.
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    qint64 total = 0;
    for (const QFileInfo &entry : entries)
        total += entry.size();
    // Down to three quarters, so that the next answers do not evict again at once.
    for (const QFileInfo &entry : entries) {
        // With a limit of 1000 and four entries of 300, two are removed: 1200, 900, then 600,
        // which is below 750. A file that cannot be removed stays in the sum.
        if (total <= m_maxBytes * 3 / 4)
            break;
        if (QFile::remove(entry.filePath()))
            total -= entry.size();
    }
    m_total = total;
}

} // namespace lumora
