// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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

// Starts lumora-demo-server (`program`) on a free loopback port with the
// given API key; returns its base address ("http://127.0.0.1:PORT"), or
// nothing when it did not come up.
QString startDemoServer(QProcess &server, const QString &program, const QString &apiKey,
                        const QStringList &extra = {});
// Ends a process started by a test: politely, then for sure.
void stopProcess(QProcess &process);


#ifdef LUMORA_DEMO_SERVER
// The server program of the including target (LUMORA_DEMO_SERVER).
inline QString startDemoServer(QProcess &server, const QByteArray &apiKey, const QStringList &extra = {})
{
    return startDemoServer(server, QStringLiteral(LUMORA_DEMO_SERVER), QString::fromLatin1(apiKey), extra);
}
#endif

inline void stopDemoServer(QProcess &server)
{
    stopProcess(server);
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
