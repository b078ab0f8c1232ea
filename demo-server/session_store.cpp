#include "session_store.h"

#include <QRandomGenerator>

namespace lumora::demo {

namespace {

// Compares without stopping at the first difference.
bool sameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    ushort diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

} // namespace

QByteArray SessionStore::issueToken(int accountId)
{
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    const QByteArray token = raw.toHex();
    m_tokens.insert(token, accountId);
    return token;
}

std::optional<int> SessionStore::accountOf(const QByteArray &token) const
{
    const auto it = m_tokens.constFind(token);
    if (it == m_tokens.constEnd())
        return std::nullopt;
    return it.value();
}

void SessionStore::revoke(const QByteArray &token)
{
    m_tokens.remove(token);
}

QString SessionStore::issueCode(const QString &phoneKey, qint64 now)
{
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
    if (now > it->expiresAt) {
        m_codes.erase(it);
        return CodeCheck::Missing;
    }
    if (sameText(it->value, code)) {
        m_codes.erase(it);
        return CodeCheck::Accepted;
    }
    if (--it->attemptsLeft <= 0)
        m_codes.erase(it);
    return CodeCheck::Wrong;
}

} // namespace lumora::demo
