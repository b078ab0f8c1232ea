// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/hive_services.h"

#include "core/localization.h"
#include "core/service_registry.h"
#include "core/utils/json_reader.h"
#include "core/utils/logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QEventLoop>
#include <QTimer>
#include <QtDebug>
#include <qcoro/qcorosignal.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumora {

namespace json = boost::json;

namespace {

std::string key(const QString &k)
{
    return k.toStdString();
}

} // namespace

HiveServices::HiveServices(const QString &dir, std::shared_ptr<CredentialStore> credentials,
                           const QString &legacyDir, QObject *parent)
    : QObject(parent)
    , m_path(QDir(dir).absoluteFilePath(fileName))
    , m_legacyPath(legacyDir.isEmpty() ? QString() : QDir(legacyDir).absoluteFilePath(fileName))
    , m_credentials(std::move(credentials))
{
}

HiveServices::~HiveServices() = default;

QString HiveServices::credentialKey(const QString &path) const
{
    // One entry per store file, so separate profiles never share a token.
    return HiveKeys::token + QLatin1Char(':') + path;
}

void HiveServices::open()
{
    moveFromLegacyPlace();
    load();
    if (!m_credentials) {
        qCInfo(lcSession).noquote() << "No credential store configured; the session token is kept in the settings file";
        settleToken();
        return;
    }
    // A locked keyring may take as long as its unlock prompt: nothing waits
    // for it here; the start gate and the requests wait for tokenKnown().
    // Its first use loads the keyring library and connects to the session
    // bus, tens of milliseconds: it is asked once the first frame is drawn,
    // while the start gate's wait runs.
    ServiceRegistry::instance().afterNextFrame(this, [this] { askCredentialStore(); });
}

QCoro::Task<> HiveServices::whenTokenKnown()
{
    if (m_tokenKnown)
        co_return;
    co_await qCoro(this, &HiveServices::tokenKnownChanged);
}

void HiveServices::settleToken()
{
    if (m_tokenKnown)
        return;
    m_tokenKnown = true;
    emit tokenKnownChanged();
}

QCoro::Task<QString> HiveServices::credentialOperation(QString entry, QString secret, bool remove)
{
    // Held apart from `this`, which may go while the store works.
    std::shared_ptr<CredentialStore> store = m_credentials;
    QPointer<HiveServices> self(this);
    ++m_pendingWrites;
    QCoro::Task<QString> operation = remove ? store->remove(entry) : store->write(entry, secret);
    const QString error = co_await std::move(operation);
    if (self) {
        --self->m_pendingWrites;
        emit self->pendingCredentialWritesChanged();
    }
    co_return error;
}

void HiveServices::finishPendingWrites(int limitMs)
{
    if (m_pendingWrites == 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    connect(this, &HiveServices::pendingCredentialWritesChanged, &loop, [this, &loop] {
        if (m_pendingWrites == 0)
            loop.quit();
    });
    loop.exec();
    if (m_pendingWrites > 0)
        qCInfo(lcSession).noquote() << "The credential store did not finish in time; leaving it";
}

QCoro::Task<> HiveServices::askCredentialStore()
{
    QPointer<HiveServices> self(this);
    std::shared_ptr<CredentialStore> store = m_credentials;
    const QString entry = credentialKey(m_path);
    CredentialStore::ReadResult answer = co_await store->read(entry);
    if (!self)
        co_return;
    if (answer.status == CredentialStore::Status::Unavailable) {
        qCInfo(lcSession).noquote() << "No credential store answered (" + answer.error
                                 + "); the session token is kept in the settings file";
        settleToken();
        co_return;
    }
    m_credentialsAvailable = true;
    if (answer.status == CredentialStore::Status::NotFound && m_movedFromLegacy) {
        // The entry of the store's earlier place moves with the file.
        const QString legacyKey = credentialKey(m_legacyPath);
        const CredentialStore::ReadResult legacy = co_await store->read(legacyKey);
        if (!self)
            co_return;
        if (legacy.status == CredentialStore::Status::Found) {
            const QString error = co_await credentialOperation(entry, legacy.secret, false);
            if (!self)
                co_return;
            if (error.isEmpty())
                co_await credentialOperation(legacyKey, QString(), true);
            if (!self)
                co_return;
            answer = legacy;
        }
    }
    if (answer.status == CredentialStore::Status::Found && m_tokenGeneration == 0)
        m_credentialToken = answer.secret;

    // A token in the file was written while no credential store answered;
    // it is the newest one: move it over.
    const json::value *inFile = m_data.if_contains(key(HiveKeys::token));
    if (inFile && inFile->is_string() && m_tokenGeneration == 0) {
        const QString token = jsonString(inFile->get_string());
        const QString error = co_await credentialOperation(entry, token, false);
        if (!self)
            co_return;
        if (m_tokenGeneration == 0) {
            if (error.isEmpty()) {
                m_credentialToken = token;
                m_data.erase(key(HiveKeys::token));
                save();
            } else {
                // It was there before; it stays until the next sign-in.
                qCInfo(lcSession).noquote() << "The credential store refused the session token (" + error
                                         + "); the one in the settings file stays for now";
            }
        }
    }
    settleToken();
}

void HiveServices::moveFromLegacyPlace()
{
    if (m_legacyPath.isEmpty() || m_legacyPath == m_path)
        return;
    const QFileInfo legacy(m_legacyPath);
    if (!legacy.exists() || QFileInfo::exists(m_path))
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!legacy.isFile()) {
        qCInfo(lcSession).noquote() << "Leaving " + m_legacyPath + " where it is: not a regular file";
        return;
    }
    if (QFile::rename(m_legacyPath, m_path) || (QFile::copy(m_legacyPath, m_path) && QFile::remove(m_legacyPath))) {
        m_movedFromLegacy = true;
        qCInfo(lcSession).noquote() << "Moved the settings file from " + m_legacyPath + " to " + m_path;
    } else {
        qCInfo(lcSession).noquote() << "Could not move the settings file from " + m_legacyPath + " to " + m_path;
    }
}

void HiveServices::load()
{
    m_data = {};
    const QString dir = QFileInfo(m_path).absolutePath();
    QDir().mkpath(dir);
#ifdef Q_OS_UNIX
    // The folder and the file are the user's alone, whatever mode an
    // existing one was made with.
    ::chmod(QFile::encodeName(dir).constData(), S_IRWXU);
    const QByteArray path = QFile::encodeName(m_path);
    // Non-blocking: a FIFO in the file's place must not hold start-up.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return; // none yet (or a dangling link, which the first save replaces)
        moveAside(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        moveAside(QStringLiteral("not a regular file"));
        return;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        moveAside(file.errorString());
        return;
    }
#else
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!QFileInfo(m_path).isFile()) {
        moveAside(QStringLiteral("not a regular file"));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(file.errorString());
        return;
    }
#endif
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
    if (const json::value *token = m_data.if_contains(key(HiveKeys::token)); token && !token->is_string()) {
        // Unusable: it counts as none, and the next sign-in replaces it.
        qCInfo(lcSession).noquote() << QStringLiteral("Ignoring the stored session token: expected text, got ")
                                 + QString::fromLatin1(jsonKindName(*token));
        m_data.erase(key(HiveKeys::token));
    }
}

void HiveServices::moveAside(const QString &reason)
{
    const QString aside = m_path + QStringLiteral(".corrupt-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const bool moved = QFile::rename(m_path, aside);
    qCInfo(lcSession).noquote() << "The settings file " + m_path + " could not be read (" + reason + "); "
                             + (moved ? "kept as " + aside : QStringLiteral("it could not be moved aside"))
                             + "; starting with empty settings";
}

void HiveServices::save()
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCInfo(lcSession).noquote() << "Cannot save the settings to" << m_path + ":" << file.errorString();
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
        qCInfo(lcSession).noquote() << "Cannot save the settings to" << m_path + ":" << file.errorString();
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
    if (const json::value *v = m_data.if_contains(key(HiveKeys::token)); v && v->is_string())
        return jsonString(v->get_string());
    return m_credentialToken;
}

QCoro::Task<> HiveServices::setToken(std::optional<QString> token)
{
    if (!token)
        co_return;
    QPointer<HiveServices> self(this);
    if (!m_tokenKnown) {
        // Where it goes depends on the credential store's answer.
        co_await whenTokenKnown();
        if (!self)
            co_return;
    }
    const quint64 generation = ++m_tokenGeneration;
    if (!m_credentialsAvailable) {
        writeValue(HiveKeys::token, json::value(toJsonString(*token)));
        co_return;
    }
    m_credentialToken = *token;
    if (m_data.erase(key(HiveKeys::token)))
        save();
    const QString error = co_await credentialOperation(credentialKey(m_path), *token, false);
    if (!error.isEmpty() && self && self->m_tokenGeneration == generation)
        // Never into the file while a keyring is there: the sign-in holds
        // for this run and is asked for again at the next start.
        qCInfo(lcSession).noquote() << "The credential store refused the session token (" + error
                                 + "); it is kept for this run only";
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

QCoro::Task<> HiveServices::clearPreferences()
{
    // Sign-out must always complete: a preference of the wrong kind is
    // dropped (its default applies) instead of stopping the clear.
    auto keptFlag = [this](const QString &k, bool fallback) {
        try {
            return readFlag(k).value_or(fallback);
        } catch (const HiveTypeError &e) {
            qCInfo(lcSession).noquote() << "Dropping a malformed preference:" << e.what();
            return fallback;
        }
    };
    const bool onboarding = keptFlag(HiveKeys::onboardingShown, false);
    const bool notification = keptFlag(HiveKeys::allowNotification, true);

    m_data.clear();
    ++m_tokenGeneration;
    m_credentialToken.reset();
    if (onboarding)
        m_data[key(HiveKeys::onboardingShown)] = true;
    m_data[key(HiveKeys::allowNotification)] = notification;
    save();

    if (!m_credentials)
        co_return;
    // Also tried when the store did not answer at open: an entry left from
    // an earlier run must not sign the user in again later.
    const bool report = m_credentialsAvailable;
    const QString error = co_await credentialOperation(credentialKey(m_path), QString(), true);
    if (!error.isEmpty() && report)
        qCInfo(lcSession).noquote() << "Could not remove the session token from the credential store:" << error;
}

} // namespace lumora
