// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_store.h"

#include "demo_log.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileDevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtDebug>

namespace lumora::demo {

namespace {

// Compares without stopping at the first difference.
bool sameText(const QString &a, const QString &b)
{
    // Texts of different length are refused at once; the loop needs equal lengths to index both.
    if (a.size() != b.size())
        return false;
    // XOR gives 0 for equal characters, and OR keeps every bit that ever differed, so diff is 0
    // only if all of them match.
    ushort diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

// Tokens are kept and looked up by this digest. Hex keeps it plain ASCII, so it can serve as a
// JSON key in the sessions file.
QByteArray digestOf(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

} // namespace

SessionStore::SessionStore(QString sessionsFile) : m_sessionsFile(std::move(sessionsFile))
{
    if (m_sessionsFile.isEmpty())
        return;
    QFile file(m_sessionsFile);
    if (!file.exists())
        return;
    QJsonParseError error{};
    // A file that cannot be opened and one that does not parse both end as a document without an
    // object, handled together below.
    const QJsonDocument doc = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error)
                                                             : QJsonDocument();
    if (!doc.isObject()) {
        qCWarning(lcDemo).noquote() << "sessions file" << m_sessionsFile << "not readable; starting without sessions";
        // With an empty path save returns early, so new tokens live in memory only.
        m_sessionsFile.clear(); // keep the file as it is
        return;
    }
    const QJsonObject sessions = doc.object();
    for (auto it = sessions.begin(); it != sessions.end(); ++it)
        if (it.value().isDouble())
            m_tokens.insert(it.key().toLatin1(), it.value().toInt());
}

void SessionStore::save() const
{
    if (m_sessionsFile.isEmpty())
        return;
    QJsonObject sessions;
    for (auto it = m_tokens.cbegin(); it != m_tokens.cend(); ++it)
        sessions.insert(QString::fromLatin1(it.key()), it.value());
    // QSaveFile writes a temporary file and puts it in place on commit, so a failed write leaves
    // the earlier sessions intact.
    QSaveFile file(m_sessionsFile);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDemo).noquote() << "cannot write the sessions file" << m_sessionsFile << file.errorString();
        return;
    }
    // Set before the content is written, so the digests are owner-only when the file takes its
    // final name.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(sessions).toJson(QJsonDocument::Compact));
    if (!file.commit())
        qCWarning(lcDemo).noquote() << "cannot write the sessions file" << m_sessionsFile << file.errorString();
}

QByteArray SessionStore::issueToken(int accountId)
{
    // 32 random bytes, filled as eight 32-bit words, become 64 hex characters. The size must stay
    // a multiple of four.
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    const QByteArray token = raw.toHex();
    // Only the digest is kept, so the token itself can be handed out just once, here.
    m_tokens.insert(digestOf(token), accountId);
    save();
    return token;
}

std::optional<int> SessionStore::accountOf(const QByteArray &token) const
{
    const auto it = m_tokens.constFind(digestOf(token));
    if (it == m_tokens.constEnd())
        return std::nullopt;
    return it.value();
}

void SessionStore::revoke(const QByteArray &token)
{
    // An unknown token changes nothing, so the file is not rewritten.
    if (m_tokens.remove(digestOf(token)))
        save();
}

QString SessionStore::issueCode(const QString &phoneKey, qint64 now)
{
    // The bound gives 0 to 99999, which fits kCodeLength digits; 42 becomes "00042". Change the
    // two together.
    const quint32 number = QRandomGenerator::system()->bounded(100000u);
    Code code;
    code.value = QStringLiteral("%1").arg(number, kCodeLength, 10, QLatin1Char('0'));
    code.expiresAt = now + kCodeLifetimeSeconds;
    m_codes.insert(phoneKey, code);
    return code.value;
}

SessionStore::CodeCheck SessionStore::consumeCode(const QString &phoneKey, const QString &code, qint64 now)
{
    const auto it = m_codes.find(phoneKey);
    if (it == m_codes.end())
        return CodeCheck::Missing;
    // The last second still counts: a code issued at 1000 is good up to and including 1600. Age is
    // tested before the text, so a right but late code is Missing.
    if (now > it->expiresAt) {
        m_codes.erase(it);
        return CodeCheck::Missing;
    }
    if (sameText(it->value, code)) {
        m_codes.erase(it);
        return CodeCheck::Accepted;
    }
    // The fifth wrong try still answers Wrong but drops the code, so a sixth gets Missing, even
    // with the right code.
    if (--it->attemptsLeft <= 0)
        m_codes.erase(it);
    return CodeCheck::Wrong;
}

} // namespace lumora::demo
