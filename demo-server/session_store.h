#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace lumora::demo {

// Bearer tokens issued by sign-in and the one-time codes of password
// recovery, kept in memory for the life of the process.
class SessionStore
{
public:
    static constexpr int kCodeLength = 5;
    static constexpr qint64 kCodeLifetimeSeconds = 10 * 60;
    static constexpr int kCodeAttempts = 5;

    QByteArray issueToken(int accountId);
    // The account of a token; none for an unknown or revoked one.
    std::optional<int> accountOf(const QByteArray &token) const;
    void revoke(const QByteArray &token);

    // A fresh code for a phone key; it replaces any earlier one.
    QString issueCode(const QString &phoneKey, qint64 now);
    enum class CodeCheck { Accepted, Wrong, Missing };
    // A code is good once: an accepted code is used up; too many wrong
    // tries or its age drop it as well.
    CodeCheck consumeCode(const QString &phoneKey, const QString &code, qint64 now);

private:
    struct Code {
        QString value;
        qint64 expiresAt = 0;
        int attemptsLeft = kCodeAttempts;
    };
    QHash<QByteArray, int> m_tokens;
    QHash<QString, Code> m_codes;
};

} // namespace lumora::demo
