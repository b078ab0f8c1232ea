#pragma once

// lumora-demo-server as a child process on a free loopback port, for the
// tests that need a real peer. The including target defines
// LUMORA_DEMO_SERVER, the server program's path.

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

namespace lumora::test {

// Starts `server` with `apiKey` (and `extra` options); its base address
// http://127.0.0.1:PORT, or nothing when it did not come up.
inline QString startDemoServer(QProcess &server, const QByteArray &apiKey, const QStringList &extra = {})
{
    server.start(QStringLiteral(LUMORA_DEMO_SERVER),
                 QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--api-key"),
                             QString::fromLatin1(apiKey)}
                     + extra);
    if (!server.waitForStarted(10000))
        return {};
    QByteArray first;
    while (!first.contains('\n') && server.waitForReadyRead(10000))
        first += server.readAllStandardOutput();
    const auto match = QRegularExpression(QStringLiteral("^listening on (http://127\\.0\\.0\\.1:(\\d+))/\\n"))
                           .match(QString::fromUtf8(first));
    return match.hasMatch() && match.captured(2).toInt() > 0 ? match.captured(1) : QString();
}

inline void stopDemoServer(QProcess &server)
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }
}

namespace detail {
inline QJsonObject demoCall(QNetworkAccessManager &network, const QString &base, const QByteArray &apiKey,
                            const QString &path, const QByteArray &token = {}, const QByteArray &body = {})
{
    QNetworkRequest request(QUrl(base + QStringLiteral("/api/development/") + path));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("x-api-key", apiKey);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply *reply = body.isEmpty() ? network.get(request) : network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}
} // namespace detail

// The addresses of the demo course's video lessons, formed as the client
// forms them (site address followed by the item's link), in order.
inline QStringList demoLessonStreams(const QString &base, const QByteArray &apiKey)
{
    QNetworkAccessManager network;
    const QByteArray token = detail::demoCall(network, base, apiKey, QStringLiteral("login"), {},
                                              R"({"username":"791234567","password":"Amman@2024","country_code":"962"})")
                                 .value(QStringLiteral("data")).toObject().value(QStringLiteral("token"))
                                 .toString().toUtf8();
    const QJsonArray chapters = detail::demoCall(network, base, apiKey, QStringLiteral("courses/1/content"), token)
                                    .value(QStringLiteral("data")).toArray();
    QStringList streams;
    std::function<void(const QJsonArray &)> walk = [&](const QJsonArray &items) {
        for (const auto &value : items) {
            const QJsonObject item = value.toObject();
            if (item.value(QStringLiteral("file_type")).toString() == QLatin1String("video"))
                streams << base + item.value(QStringLiteral("video_link")).toString();
            walk(item.value(QStringLiteral("sub_items")).toArray());
        }
    };
    for (const auto &chapter : chapters)
        walk(chapter.toObject().value(QStringLiteral("items")).toArray());
    return streams;
}

} // namespace lumora::test
