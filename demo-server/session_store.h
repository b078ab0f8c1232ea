// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace lumora::demo {

// Bearer tokens issued by sign-in and the one-time codes of password
// recovery. Codes live in memory; tokens too, unless a sessions file is
// given: then they survive a restart (stored as SHA-256 digests, 0600), so
// a client signed in yesterday stays signed in.
class SessionStore
{
public:
    // An empty path keeps tokens in memory only. A file that cannot be read
    // is reported once and left as it is.
    explicit SessionStore(QString sessionsFile = {});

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
    void save() const;

    QString m_sessionsFile;
    QHash<QByteArray, int> m_tokens; // digest of the token -> account
    QHash<QString, Code> m_codes;
};

} // namespace lumora::demo
