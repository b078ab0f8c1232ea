// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace lumora {

// Where the session token lives when the desktop offers one: the OS
// credential store. An interface so tests never reach the real keyring.
class CredentialStore
{
public:
    enum class Status { Found, NotFound, Unavailable };
    struct ReadResult {
        Status status = Status::Unavailable;
        QString secret;
        QString error; // why the store did not answer (Unavailable only)
    };

    virtual ~CredentialStore() = default;
    virtual QCoro::Task<ReadResult> read(const QString &key) = 0;
    // Both return an empty text on success, else the reason.
    virtual QCoro::Task<QString> write(const QString &key, const QString &secret) = 0;
    virtual QCoro::Task<QString> remove(const QString &key) = 0;
};

// The OS credential store through QtKeychain (Secret Service or KWallet on
// Linux, Keychain on macOS, Credential Manager on Windows). Never falls
// back to a clear-text file of its own.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

    QCoro::Task<ReadResult> read(const QString &key) override;
    QCoro::Task<QString> write(const QString &key, const QString &secret) override;
    QCoro::Task<QString> remove(const QString &key) override;

private:
    QString m_service;
};

} // namespace lumora
