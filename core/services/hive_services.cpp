#include "core/services/hive_services.h"

#include "core/localization.h"
#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtDebug>
#include <qcoro/qcorosignal.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace lumora {

namespace json = boost::json;

namespace {

std::string key(const QString &k)
{
    return k.toStdString();
}

} // namespace

HiveServices::HiveServices(const QString &documentsDir, std::shared_ptr<CredentialStore> credentials, QObject *parent)
    : QObject(parent)
    , m_path(QDir(documentsDir).absoluteFilePath(fileName))
    , m_credentials(std::move(credentials))
{
}

HiveServices::~HiveServices() = default;

QString HiveServices::credentialKey() const
{
    // One entry per store file, so separate profiles never share a token.
    return HiveKeys::token + QLatin1Char(':') + m_path;
}

QCoro::Task<> HiveServices::open()
{
    load();
    if (!m_credentials) {
        qInfo().noquote() << "No credential store configured; the session token is kept in the settings file";
        co_return;
    }

    // Wait for the credential store, but not forever: a locked or absent
    // service must not hold the window back.
    auto answer = std::make_shared<std::optional<CredentialStore::ReadResult>>();
    [](std::shared_ptr<CredentialStore> store, QString k, auto out, QPointer<HiveServices> self) -> QCoro::Task<> {
        auto result = co_await store->read(k);
        *out = std::move(result);
        if (self)
            emit self->credentialStoreAnswered();
    }(m_credentials, credentialKey(), answer, this);
    if (!*answer)
        co_await qCoro(this, &HiveServices::credentialStoreAnswered, std::chrono::milliseconds(credentialStoreWaitMs));

    if (!*answer || (*answer)->status == CredentialStore::Status::Unavailable) {
        const QString why = *answer ? (*answer)->error : QStringLiteral("no answer in time");
        qInfo().noquote() << "No credential store answered (" + why
                                 + "); the session token is kept in the settings file";
        co_return;
    }
    m_credentialsAvailable = true;
    if ((*answer)->status == CredentialStore::Status::Found)
        m_credentialToken = (*answer)->secret;

    // A token in the file was written while no credential store answered;
    // it is the newest one: move it over.
    const json::value *inFile = m_data.if_contains(key(HiveKeys::token));
    if (inFile && inFile->is_string()) {
        const QString token = jsonString(inFile->get_string());
        const quint64 generation = m_tokenGeneration;
        const QString error = co_await m_credentials->write(credentialKey(), token);
        if (generation != m_tokenGeneration)
            co_return; // changed meanwhile; that change persisted itself
        if (error.isEmpty()) {
            m_credentialToken = token;
            m_data.erase(key(HiveKeys::token));
            save();
        } else {
            m_credentialsAvailable = false;
            qInfo().noquote() << "The credential store refused the session token (" + error
                                     + "); it stays in the settings file";
        }
    }
}

void HiveServices::load()
{
    m_data = {};
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.exists())
        return;
#ifdef Q_OS_UNIX
    // Files from before the token moved out may be wider than the user alone.
    ::chmod(QFile::encodeName(m_path).constData(), S_IRUSR | S_IWUSR);
#endif
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    boost::system::error_code ec;
    json::value parsed = json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec) {
        moveAside(QString::fromStdString(ec.message()));
        return;
    }
    if (!parsed.is_object()) {
        moveAside(QStringLiteral("not a JSON object"));
        return;
    }
    m_data = std::move(parsed.as_object());
}

void HiveServices::moveAside(const QString &reason)
{
    const QString aside = m_path + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const bool moved = QFile::rename(m_path, aside);
    qInfo().noquote() << "The settings file " + m_path + " could not be read (" + reason + "); "
                             + (moved ? "kept as " + aside : QStringLiteral("it could not be moved aside"))
                             + "; starting with empty settings";
}

void HiveServices::save()
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qInfo().noquote() << "Cannot save the settings to" << m_path + ":" << file.errorString();
        return;
    }
#ifdef Q_OS_UNIX
    // The temporary file becomes the store: restrict it before anything is written.
    ::fchmod(file.handle(), S_IRUSR | S_IWUSR);
#else
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    const std::string text = json::serialize(m_data);
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        qInfo().noquote() << "Cannot save the settings to" << m_path + ":" << file.errorString();
}

bool HiveServices::containsKey(const QString &k) const
{
    return m_data.contains(key(k));
}

std::optional<bool> HiveServices::readFlag(const QString &k) const
{
    const json::value *v = m_data.if_contains(key(k));
    if (!v)
        return std::nullopt;
    if (!v->is_bool())
        throw HiveTypeError(k.toStdString() + ": expected flag, got " + jsonKindName(*v));
    return v->get_bool();
}

void HiveServices::writeValue(const QString &k, json::value value)
{
    m_data[key(k)] = std::move(value);
    save();
}

std::optional<QString> HiveServices::getToken() const
{
    if (const json::value *v = m_data.if_contains(key(HiveKeys::token))) {
        if (!v->is_string())
            throw HiveTypeError(HiveKeys::token.toStdString() + ": expected text, got " + jsonKindName(*v));
        return jsonString(v->get_string());
    }
    return m_credentialToken;
}

void HiveServices::setToken(const std::optional<QString> &token)
{
    if (!token)
        return;
    ++m_tokenGeneration;
    if (!m_credentialsAvailable) {
        writeValue(HiveKeys::token, json::value(toJsonString(*token)));
        return;
    }
    m_credentialToken = *token;
    if (m_data.erase(key(HiveKeys::token)))
        save();
    storeTokenInCredentials(*token);
}

void HiveServices::storeTokenInCredentials(const QString &token)
{
    [](std::shared_ptr<CredentialStore> store, QString k, QString t, quint64 generation,
       QPointer<HiveServices> self) -> QCoro::Task<> {
        const QString error = co_await store->write(k, t);
        if (error.isEmpty() || !self || self->m_tokenGeneration != generation)
            co_return;
        // Keep the sign-in: fall back to the file for the rest of the run.
        qInfo().noquote() << "The credential store refused the session token (" + error
                                 + "); it is kept in the settings file";
        self->m_credentialsAvailable = false;
        self->m_credentialToken.reset();
        self->writeValue(HiveKeys::token, json::value(toJsonString(t)));
    }(m_credentials, credentialKey(), token, m_tokenGeneration, this);
}

void HiveServices::removeTokenFromCredentials()
{
    // Also tried when the store did not answer at open: an entry left from
    // an earlier run must not sign the user in again later.
    [](std::shared_ptr<CredentialStore> store, QString k, bool report) -> QCoro::Task<> {
        const QString error = co_await store->remove(k);
        if (!error.isEmpty() && report)
            qInfo().noquote() << "Could not remove the session token from the credential store:" << error;
    }(m_credentials, credentialKey(), m_credentialsAvailable);
}

QString HiveServices::getLanguage() const
{
    const QString locale = Localization::instance().locale();
    return locale.isEmpty() ? QStringLiteral("ar") : locale;
}

bool HiveServices::getIsOnBoardingShown() const
{
    return readFlag(HiveKeys::onboardingShown).value_or(false);
}

void HiveServices::setIsOnBoardingShown()
{
    writeValue(HiveKeys::onboardingShown, json::value(true));
}

bool HiveServices::getAllowNotificationToApp() const
{
    return readFlag(HiveKeys::allowNotification).value_or(true);
}

void HiveServices::setAllowNotificationToApp(bool value)
{
    writeValue(HiveKeys::allowNotification, json::value(value));
}

std::optional<bool> HiveServices::getThemeMode() const
{
    return readFlag(HiveKeys::darkMode);
}

void HiveServices::clearPreferences()
{
    // Sign-out must always complete: a preference of the wrong kind is
    // dropped (its default applies) instead of stopping the clear.
    auto keptFlag = [this](const QString &k, bool fallback) {
        try {
            return readFlag(k).value_or(fallback);
        } catch (const HiveTypeError &e) {
            qInfo().noquote() << "Dropping a malformed preference:" << e.what();
            return fallback;
        }
    };
    const bool onboarding = keptFlag(HiveKeys::onboardingShown, false);
    const bool notification = keptFlag(HiveKeys::allowNotification, true);

    m_data.clear();
    ++m_tokenGeneration;
    m_credentialToken.reset();
    if (m_credentials)
        removeTokenFromCredentials();

    if (onboarding)
        m_data[key(HiveKeys::onboardingShown)] = true;
    m_data[key(HiveKeys::allowNotification)] = notification;
    save();
}

} // namespace lumora
