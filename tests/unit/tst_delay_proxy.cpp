// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The delay proxy of the network tests and benchmarks: it relays both ways
// intact, a new connection costs a round trip before its first request
// reaches the server, and it counts connections and TLS ClientHellos.

#include "core/app_config.h"
#include "core/services/rest_api_service.h"
#include "delay_proxy.h"
#include "self_signed_certificate.h"
#include "tests/support/test_main.h"
#include "tests/support/await.h"
#include "tests/support/remote_fixture.h"

#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestDelayProxy : public QObject
{
    Q_OBJECT

private slots:
    void relaysWithTheRoundTripsOfASlowLink()
    {
        RemoteFixture f;
        f.registerStore();
        const QByteArray big(300000, 'x'); // many chunks, in order
        f.server.on("GET", "/api/big", FakeReply::json(200, "\"" + big + "\""));
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        DelayProxy::Options options;
        options.upstreamPort = f.server.port();
        options.roundTripMs = 200;
        DelayProxy proxy(options);
        QVERIFY(proxy.listen());
        AppConfig config = AppConfig::current();
        config.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/api/").arg(proxy.port());
        AppConfig::setCurrent(config);

        QElapsedTimer clock;
        clock.start();
        const auto first = finish(RestApiService::get(QStringLiteral("big")));
        const qint64 firstMs = clock.restart();
        QVERIFY(first.value);
        QCOMPARE(first.value->body.toUtf8(), "\"" + big + "\"");
        // The connection (one round trip), then the request and its answer.
        QVERIFY2(firstMs >= 2 * options.roundTripMs - 10, qPrintable(QString::number(firstMs)));
        const auto second = finish(RestApiService::post(QStringLiteral("small"), boost::json::object{{"a", 1}}));
        const qint64 secondMs = clock.elapsed();
        QVERIFY(second.value);
        QVERIFY2(secondMs >= options.roundTripMs - 10, qPrintable(QString::number(secondMs)));
        QCOMPARE(f.server.requestsTo("/api/small").value(0).body, QByteArray(R"({"a":1})"));
        QCOMPARE(proxy.connectionsAccepted(), 1);
        QCOMPARE(proxy.clientHellos(), 0);
    }

    void countsTlsClientHellos()
    {
        QString error;
        const auto pair = tls::makeSelfSignedCertificate({QStringLiteral("127.0.0.1")}, 1, &error);
        QVERIFY2(pair, qPrintable(error));
        FakeHttpServer server(QSslCertificate(pair->certificate, QSsl::Pem), QSslKey(pair->key, QSsl::Ec, QSsl::Pem));
        server.setDefaultReply(FakeReply::json(200, "{}"));
        DelayProxy::Options options;
        options.upstreamPort = server.port();
        options.roundTripMs = 20;
        DelayProxy proxy(options);
        QVERIFY(proxy.listen());
        for (int i = 0; i < 2; ++i) {
            QSslSocket socket;
            socket.setPeerVerifyMode(QSslSocket::VerifyNone);
            socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), proxy.port());
            QTRY_VERIFY(socket.isEncrypted()); // the proxy and the server answer on this thread
            socket.disconnectFromHost();
        }
        QTRY_COMPARE(proxy.clientHellos(), 2);
        QCOMPARE(proxy.connectionsAccepted(), 2);
        QCOMPARE(DelayProxy::inspectClientHello("GET / HTTP/1.1\r\n"), DelayProxy::Hello::None);
    }
};

LUMORA_TEST_MAIN(TestDelayProxy)
#include "tst_delay_proxy.moc"
