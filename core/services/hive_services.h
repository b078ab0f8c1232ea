// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/services/credential_store.h"

#include <boost/json.hpp>

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lumora {

// The keys of the settings store. HiveServices is the one place that uses them.
namespace HiveKeys {
inline const QString token = QStringLiteral("x-auth-token");
inline const QString onboardingShown = QStringLiteral("is-onboarding-shown");
inline const QString allowNotification = QStringLiteral("allow-notification-to-app");
inline const QString darkMode = QStringLiteral("is-dark-mode");
} // namespace HiveKeys

// A stored value of another kind than its key holds (a number under
// "x-auth-token"): a fault of whoever wrote it, never converted.
class HiveTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The settings store: a small JSON file in the application's private data
// folder (0700), written atomically and readable by the user alone (0600).
// The session token goes to the OS credential store when one answers, else
// into the same file; while a credential store answered, the token is never
// written to the file. Reads and flag writes act on memory at once (the file
// is rewritten on every change); token writes and removals complete when
// the credential store has done them.
class HiveServices : public QObject
{
    Q_OBJECT
public:
    static inline const QString fileName = QStringLiteral("lumora-settings.json");
    // After this long without an answer from the credential store, one
    // diagnostic line says what the start gate is waiting for.
    static constexpr int credentialStoreNoticeMs = 5000;

    // `credentials` may be null: the token then lives in the file.
    // `legacyDir`: another folder that may hold the file (the student's
    // documents); it is moved from there once when `dir` holds none.
    explicit HiveServices(const QString &dir, std::shared_ptr<CredentialStore> credentials = nullptr,
                          const QString &legacyDir = {}, QObject *parent = nullptr);
    ~HiveServices() override;

    // Loads the file and asks the credential store for the token without
    // waiting for its answer. Call once, before anything reads.
    void open();
    // True once the token's place is settled: the credential store answered
    // (or refused, or none is used). Before that getToken knows only the file.
    bool tokenKnown() const { return m_tokenKnown; }
    // Completes once tokenKnown().
    QCoro::Task<> whenTokenKnown();

    QString filePath() const { return m_path; }
    // True when the token goes to the OS credential store.
    bool usesCredentialStore() const { return m_credentialsAvailable; }

    // A stored token that is not text counts as none (one diagnostic line at
    // open); the next setToken replaces it.
    std::optional<QString> getToken() const;
    // No token: nothing happens. Completes once the token is where it lives.
    QCoro::Task<> setToken(std::optional<QString> token);
    // The interface's language: "ar" unless a saved choice says otherwise.
    QString getLanguage() const;
    bool getIsOnBoardingShown() const;
    void setIsOnBoardingShown();
    bool getAllowNotificationToApp() const;
    void setAllowNotificationToApp(bool value);
    std::optional<bool> getThemeMode() const;
    // Empties the store but keeps the onboarding flag (when true) and the
    // notification flag (always written back). Memory and file are cleared
    // at once; completes when the credential store has removed the token.
    QCoro::Task<> clearPreferences();

    // Credential store writes and removals still running (exit waits).
    int pendingCredentialWrites() const { return m_pendingWrites; }
    // Runs the event loop until they are done, at most `limitMs`.
    void finishPendingWrites(int limitMs);

    // Whether the file holds `key` (tests, diagnostics).
    bool containsKey(const QString &key) const;

signals:
    void tokenKnownChanged();
    void pendingCredentialWritesChanged();

private:
    QCoro::Task<> askCredentialStore();
    void settleToken();
    std::optional<bool> readFlag(const QString &key) const;
    void writeValue(const QString &key, boost::json::value value);
    void moveFromLegacyPlace();
    void load();
    void moveAside(const QString &reason);
    void save();
    QString credentialKey(const QString &path) const;
    // Writes `secret` under `entry` (or removes the entry when `remove`),
    // counted as pending until done; empty on success, else the reason.
    QCoro::Task<QString> credentialOperation(QString entry, QString secret, bool remove);

    QString m_path;
    QString m_legacyPath;
    bool m_movedFromLegacy = false;
    std::shared_ptr<CredentialStore> m_credentials;
    bool m_credentialsAvailable = false;
    bool m_tokenKnown = false;
    std::optional<QString> m_credentialToken;
    quint64 m_tokenGeneration = 0;
    int m_pendingWrites = 0;
    boost::json::object m_data;
};

} // namespace lumora
