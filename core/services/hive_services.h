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

// The settings store: a small JSON file in the documents directory, written
// atomically and readable by the user alone. The session token goes to the
// OS credential store when one answers at open(), else into the same file.
// Reads and writes act on memory at once; the file is rewritten on every
// change.
class HiveServices : public QObject
{
    Q_OBJECT
public:
    static inline const QString fileName = QStringLiteral("lumora-settings.json");
    // How long open() waits for the credential store (it may need to start).
    static constexpr int credentialStoreWaitMs = 5000;

    // `credentials` may be null: the token then lives in the file.
    explicit HiveServices(const QString &documentsDir, std::shared_ptr<CredentialStore> credentials = nullptr,
                          QObject *parent = nullptr);
    ~HiveServices() override;

    // Loads the file and the token. Call once, before anything reads.
    QCoro::Task<> open();

    QString filePath() const { return m_path; }
    // True when the token goes to the OS credential store.
    bool usesCredentialStore() const { return m_credentialsAvailable; }

    std::optional<QString> getToken() const;
    // No token: nothing happens.
    void setToken(const std::optional<QString> &token);
    // The interface's language: "ar" unless a saved choice says otherwise.
    QString getLanguage() const;
    bool getIsOnBoardingShown() const;
    void setIsOnBoardingShown();
    bool getAllowNotificationToApp() const;
    void setAllowNotificationToApp(bool value);
    std::optional<bool> getThemeMode() const;
    // Empties the store but keeps the onboarding flag (when true) and the
    // notification flag (always written back).
    void clearPreferences();

    // Whether the file holds `key` (tests, diagnostics).
    bool containsKey(const QString &key) const;

signals:
    void credentialStoreAnswered();

private:
    std::optional<bool> readFlag(const QString &key) const;
    void writeValue(const QString &key, boost::json::value value);
    void load();
    void moveAside(const QString &reason);
    void save();
    QString credentialKey() const;
    void storeTokenInCredentials(const QString &token);
    void removeTokenFromCredentials();

    QString m_path;
    std::shared_ptr<CredentialStore> m_credentials;
    bool m_credentialsAvailable = false;
    std::optional<QString> m_credentialToken;
    quint64 m_tokenGeneration = 0;
    boost::json::object m_data;
};

} // namespace lumora
