// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/services/rest_api_service.h"

#include "core/app_config.h"
#include "core/network/connection_status.h"
#include "core/network/tls_configuration.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/logging.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <QtDebug>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <cstring>
#include <memory>

namespace lumora {

namespace {

std::function<void(const RestApiService::FailedTry &)> &failedTryObserver()
{
    static std::function<void(const RestApiService::FailedTry &)> observer;
    return observer;
}

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

void appendFormEncoded(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : text.toUtf8()) {
        if (isUnreserved(c)) {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
}

bool isNetworkError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// The headers carry the session token and the API key: a redirect is
// followed only to the API server itself (scheme, host and port).
bool isAllowedRedirect(const QUrl &to)
{
    const QUrl base(AppConfig::current().apiBaseUrl);
    return to.isValid() && to.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0
        && to.host().compare(base.host(), Qt::CaseInsensitive) == 0 && portOf(to) == portOf(base);
}

// A request body that can be read only once (see startRequest).
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray data, QObject *parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_offset + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = qMin(max, qint64(m_data.size()) - m_offset);
        std::memcpy(out, m_data.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

constexpr int maxRedirects = 5;

QString seconds(int ms)
{
    return QString::number(ms / 1000.0);
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString redirectTarget(const QUrl &to)
{
    return to.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

// The one HTTP client of this thread. Its connections stay open between
// requests (Qt keeps at most 6 to a server, or one HTTP/2 connection when
// TLS negotiates it), and its TLS sessions are resumed on new ones.
QNetworkAccessManager &sharedManager()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        QObject *app = QCoreApplication::instance();
        const bool appThread = app && app->thread() == QThread::currentThread();
        manager = new QNetworkAccessManager(appThread ? app : nullptr);
        if (!appThread)
            QObject::connect(QThread::currentThread(), &QThread::finished, manager.data(), &QObject::deleteLater);
        // Redirects are ours to judge: the headers carry the token and the key.
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *manager;
}

// An idle connection is closed by the client after this long: sooner than
// the servers and load balancers in front of them usually close theirs
// (60 to 75 s), so a request rarely meets a connection the server is
// closing, and a connection a middlebox dropped silently is not used.
constexpr int keptAliveSeconds = 50;

// The client's TLS settings (core/network/tls_configuration.h).
QSslConfiguration tlsConfiguration()
{
    QSslConfiguration configuration;
    QString error;
    if (!TlsConfiguration::current(&configuration, &error))
        throw RestError(RestError::Kind::Other, error);
    return configuration;
}

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, LaterDeleter>;

// What one request learnt while it ran (the reply's signals may outlive
// the try that waits for it).
struct TryState {
    bool tooLarge = false;
    QStringList tlsErrors;
    // The body as it arrived: taken piece by piece, so that a large answer
    // is not copied out of the reply in one turn of the UI thread.
    QByteArray received;
};

// One request on the wire. Qt sends a request again by itself when the
// connection closes before an answer, whenever it can: a body that can be
// read only once (empty for a GET) stops that, so a try is one request for
// every verb, on a fresh connection or a kept-alive one.
ReplyPtr startRequest(const QByteArray &verb, const QUrl &url, const RestApiService::Headers &headers,
                      const QByteArray &body, const QSslConfiguration &tls,
                      const std::shared_ptr<TryState> &state)
{
    QNetworkAccessManager &manager = sharedManager();
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // Instead of Qt's own: Accept-Language from the system locale (a second
    // language beside x-locale) and a browser's User-Agent. Accept-Encoding
    // (gzip, deflate) stays: Qt undoes it itself.
    for (const auto &[name, value] : headers)
        if (name == "x-locale")
            request.setRawHeader("Accept-Language", value);
    request.setRawHeader("User-Agent", "lumora-desktop");
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The client is shared: no cookie goes from one answer into later requests.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, keptAliveSeconds);
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(tls);
    auto *device = new OneShotBody(body, nullptr);
    QNetworkReply *reply = manager.sendCustomRequest(request, verb, device);
    device->setParent(reply); // read until the reply has finished
    const qint64 limit = AppConfig::current().maxResponseBytes;
    // Beyond the size limit the answer is dropped unread. Aborted on the
    // next turn: never inside the reply's own signal.
    const auto checkSize = [reply, limit, state] {
        if (state->tooLarge)
            return false;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if ((length.isValid() && length.toLongLong() > limit)
            || state->received.size() + reply->bytesAvailable() > limit) {
            state->tooLarge = true;
            state->received.clear();
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
            return false;
        }
        return true;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state, checkSize] {
        // Room for the whole body at once: growing it piece by piece would
        // copy a large answer again at every step. Within the limit only.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (checkSize() && length.isValid() && state->received.isEmpty())
            state->received.reserve(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, checkSize] {
        if (checkSize())
            state->received += reply->readAll();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [state](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            state->tlsErrors << e.errorString();
    });
    return ReplyPtr(reply);
}

// Whether the operation's scope was cancelled (or destroyed) since it began.
struct Cancellation {
    QPointer<RequestScope> scope;
    bool scoped = false;
    quint64 generation = 0;

    explicit Cancellation(RequestScope *s) : scope(s), scoped(s != nullptr), generation(s ? s->generation() : 0) {}
    bool isCanceled() const { return scoped && (!scope || scope->generation() != generation); }
    void throwIfCanceled() const
    {
        if (isCanceled())
            throw RestError(RestError::Kind::Canceled, QStringLiteral("The request was cancelled"));
    }
};

QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MiB").arg(QString::number(double(bytes) / (1024 * 1024), 'g', 3));
    if (bytes >= 1024)
        return QStringLiteral("%1 KiB").arg(QString::number(double(bytes) / 1024, 'g', 3));
    return QStringLiteral("%1 bytes").arg(bytes);
}

// One try: one request, and the redirects within the API server, within
// the per-try time-out.
QCoro::Task<ApiResponse> sendOnce(const QByteArray &verb, const QUrl &url, const RestApiService::Headers &headers,
                                  const QByteArray &body, const QSslConfiguration &tls,
                                  const Cancellation &cancellation)
{
    const int timeoutMs = AppConfig::current().requestTimeoutMs;
    const qint64 limit = AppConfig::current().maxResponseBytes;
    const QDeadlineTimer deadline(timeoutMs);
    QUrl current = url;
    for (int redirects = 0;; ++redirects) {
        auto state = std::make_shared<TryState>();
        ReplyPtr reply = startRequest(verb, current, headers, body, tls, state);
        if (cancellation.scope)
            QObject::connect(cancellation.scope, &RequestScope::canceled, reply.get(), &QNetworkReply::abort,
                             Qt::QueuedConnection);
        const auto left = std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime()));
        const bool finished = co_await qCoro(reply.get()).waitForFinished(left);
        cancellation.throwIfCanceled();
        if (!finished) {
            // Never left running: the connection is closed with it.
            reply->abort();
            throw RestError(RestError::Kind::Timeout,
                            QStringLiteral("No answer from the server within %1 seconds").arg(seconds(timeoutMs)));
        }
        if (state->tooLarge)
            throw RestError(RestError::Kind::Other,
                            QStringLiteral("The server's answer is larger than %1 and was not read")
                                .arg(sizeText(limit)));
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        // A status means the answer arrived, whatever Qt thinks of it (an
        // error status, a redirect); a break after that is not one.
        if (status.isValid() && !isNetworkError(error) && error != QNetworkReply::OperationCanceledError) {
            const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            // A GET follows a redirect that stays with the API server; a POST
            // gets it back as its answer: its body goes nowhere else.
            if (verb == "GET" && isRedirect(status.toInt()) && !target.isEmpty()) {
                const QUrl to = current.resolved(target);
                if (!isAllowedRedirect(to))
                    throw RestError(RestError::Kind::Other,
                                    QStringLiteral("Refused a redirect away from the API server (to %1)")
                                        .arg(redirectTarget(to)));
                if (redirects >= maxRedirects)
                    throw RestError(RestError::Kind::Other, QStringLiteral("Too many redirects"));
                current = to;
                continue;
            }
            ApiResponse response{status.toInt(), {}, reply->rawHeader("ETag"), reply->rawHeader("Last-Modified")};
            QByteArray raw = std::exchange(state->received, {});
            raw += reply->readAll();
            const QByteArray type = reply->rawHeader("Content-Type");
            if (raw.size() < kDecodeInlineLimit) {
                response.body = RestApiService::decodeBody(raw, type);
            } else {
                // Megabytes of text take the UI thread for a frame or more.
                // Named: GCC 12 destroys a lambda that captures a class type
                // twice when it is made inside a co_await expression.
                const auto decode = [raw, type] { return RestApiService::decodeBody(raw, type); };
                response.body = co_await QtConcurrent::run(decode);
            }
            co_return response;
        }
        if (error == QNetworkReply::ContentReSendError) {
            // Qt wanted to send the request again: the connection closed
            // before an answer (or with one that was no HTTP at all).
            throw RestError(RestError::Kind::Network,
                            QStringLiteral("The connection closed before the server answered"));
        }
        if (!state->tlsErrors.isEmpty()) {
            // Qt stops at the handshake: not a byte of the request went out.
            throw RestError(RestError::Kind::Other,
                            QStringLiteral("The server's certificate is not trusted (%1); nothing was sent")
                                .arg(state->tlsErrors.join(QStringLiteral("; "))));
        }
        throw RestError(isNetworkError(error) ? RestError::Kind::Network : RestError::Kind::Other,
                        reply->errorString());
    }
}

QCoro::Task<ApiResponse> send(QByteArray verb, QUrl url, RestApiService::Headers headers, QByteArray body,
                              Cancellation cancellation)
{
    if (!url.isValid() || !AppConfig::isAllowedUrl(url))
        throw RestError(RestError::Kind::Other,
                        QStringLiteral("Refusing to send a request to %1: use https (plain http only for loopback hosts)")
                            .arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
    const QSslConfiguration tls = tlsConfiguration();
    for (int attempt = 1;; ++attempt) {
        std::optional<RestError> failure;
        try {
            cancellation.throwIfCanceled();
            co_return co_await sendOnce(verb, url, headers, body, tls, cancellation);
        } catch (const RestError &e) {
            failure = e;
        }
        // Once the client is known to be offline, more tries only keep the
        // screens from what they kept: the first failure stands (the return
        // of the connection reloads every screen).
        const bool last = !failure->isRetryable() || attempt >= RestApiService::maxTries
            || ConnectionStatus::instance().offline();
        const auto wait = last ? std::chrono::milliseconds(0)
                               : RestApiService::retryDelay(attempt, 0.75 + 0.5 * QRandomGenerator::global()->generateDouble());
        if (auto &observer = failedTryObserver())
            observer({attempt, failure->kind(), QString::fromStdString(failure->what()), wait});
        if (failure->isRetryable())
            ConnectionStatus::instance().reportTryFailed();
        if (last)
            throw *failure;
        // A coarse timer may fire up to 5 % early; the wait is a promise to the server.
        QTimer pause;
        pause.setTimerType(Qt::PreciseTimer);
        pause.setSingleShot(true);
        if (cancellation.scope)
            QObject::connect(cancellation.scope, &RequestScope::canceled, &pause, [&pause] { pause.start(0); },
                             Qt::QueuedConnection);
        QObject::connect(&ConnectionStatus::instance(), &ConnectionStatus::offlineChanged, &pause,
                         [&pause] { pause.start(0); }, Qt::QueuedConnection);
        pause.start(wait);
        co_await pause;
        if (ConnectionStatus::instance().offline())
            throw *failure;
    }
}

QUrl joinedUrl(const QString &path)
{
    // Plain concatenation: the base ends in "/", the path has none in front.
    return QUrl(AppConfig::current().apiBaseUrl + path);
}

} // namespace

void RestApiService::setFailedTryObserver(std::function<void(const FailedTry &)> observer)
{
    failedTryObserver() = std::move(observer);
}

std::chrono::milliseconds RestApiService::retryDelay(int n, double r)
{
    const double ms = 200.0 * double(1 << n) * r;
    return std::chrono::milliseconds(qint64(qMin(ms, 30000.0)));
}

QByteArray RestApiService::encodeQuery(const Query &query)
{
    QByteArray out;
    for (const auto &[name, value] : query) {
        if (!out.isEmpty())
            out += '&';
        appendFormEncoded(out, name);
        if (!value.isEmpty()) {
            out += '=';
            appendFormEncoded(out, value);
        }
    }
    return out;
}

QString RestApiService::decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mime = parts.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        const qsizetype eq = parameter.indexOf('=');
        if (eq > 0 && parameter.left(eq).trimmed().toLower() == "charset") {
            charset = parameter.mid(eq + 1).trimmed().toLower();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    static const QList<QByteArray> utf8Names{"utf-8", "utf8"};
    static const QList<QByteArray> asciiNames{"us-ascii", "ascii", "us", "iso646-us", "ansi_x3.4-1968",
                                               "ansi_x3.4-1986", "iso-ir-6", "iso_646.irv:1991", "ibm367",
                                               "cp367", "csascii"};
    // JSON is UTF-8 by definition (RFC 8259); servers often leave the
    // charset out of "application/json".
    const bool json = mime == "application/json" || mime.endsWith("+json");
    if (utf8Names.contains(charset) || (charset.isEmpty() && json))
        return QString::fromUtf8(body);
    if (asciiNames.contains(charset)) {
        QString text;
        text.reserve(body.size());
        for (const char c : body)
            text += static_cast<unsigned char>(c) < 0x80 ? QChar(QLatin1Char(c)) : QChar(QChar::ReplacementCharacter);
        return text;
    }
    // ISO-8859-1 by name, by default, and for every other charset.
    return QString::fromLatin1(body);
}

RestApiService::Headers RestApiService::getHeaders()
{
    auto *hive = ServiceRegistry::instance().find<HiveServices>();
    const std::optional<QString> token = hive->getToken();
    return {
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"Authorization", "Bearer " + (token ? token->toUtf8() : QByteArray("null"))},
        {"x-locale", hive->getLanguage().toUtf8()},
        {"x-api-key", AppConfig::current().apiKey.toUtf8()},
    };
}

namespace {
// Tells ConnectionStatus whether the server answered.
QCoro::Task<ApiResponse> reported(QCoro::Task<ApiResponse> request)
{
    const QDateTime started = QDateTime::currentDateTime();
    try {
        ApiResponse response = co_await std::move(request);
        ConnectionStatus::instance().reportAnswered();
        co_return response;
    } catch (const RestError &e) {
        if (e.isRetryable())
            ConnectionStatus::instance().reportUnreachable(started);
        throw;
    }
}
} // namespace

QCoro::Task<ApiResponse> RestApiService::get(const QString &path, const Query &query, RequestScope *scope,
                                             const Headers &extra)
{
    // Everything the request needs is taken before the first suspension:
    // the caller's arguments may not outlive it.
    const Cancellation cancellation(scope); // the scope may go while the token is awaited
    QUrl url = joinedUrl(path);
    if (query.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(QString::fromLatin1(encodeQuery(query)), QUrl::StrictMode);
    const Headers extraCopy = extra;
    // Until the credential store has answered the token is not known: wait
    // rather than go out signed out. Once known nothing suspends here, so a
    // request started before a sign-out still carries the token.
    if (auto *hive = ServiceRegistry::instance().find<HiveServices>(); !hive->tokenKnown())
        co_await hive->whenTokenKnown();
    Headers headers = getHeaders();
    headers.append(extraCopy);
    qCInfo(lcNet).noquote() << "fullUrl: " + QString::fromUtf8(url.toEncoded());
    co_return co_await reported(send("GET", std::move(url), std::move(headers), {}, cancellation));
}

QCoro::Task<ApiResponse> RestApiService::post(const QString &path, const std::optional<boost::json::object> &body)
{
    QUrl url = joinedUrl(path);
    const std::optional<boost::json::object> bodyCopy = body;
    // Until the credential store has answered the token is not known: wait
    // rather than go out signed out. Once known nothing suspends here, so a
    // request started before a sign-out still carries the token.
    if (auto *hive = ServiceRegistry::instance().find<HiveServices>(); !hive->tokenKnown())
        co_await hive->whenTokenKnown();
    Headers headers = getHeaders();
    // The body is sent as UTF-8 text, and says so.
    for (auto &[name, value] : headers)
        if (name == "Content-Type")
            value = "application/json; charset=utf-8";
    const std::string text = bodyCopy ? boost::json::serialize(*bodyCopy) : std::string("null");
    co_return co_await reported(
        send("POST", std::move(url), std::move(headers), QByteArray::fromStdString(text), Cancellation(nullptr)));
}

} // namespace lumora
