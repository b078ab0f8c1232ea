// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What kept-alive connections save. Compares the REST client (one shared
// HTTP client per thread, kept-alive connections) with what it did before
// (a fresh QNetworkAccessManager, so a fresh connection, for every try), on
// loopback and through the delay proxy at a student's round trip.
//
// Run: build/benchmarks/rest/bench_rest_connections [-iterations N]
// BENCH_RTT_MS sets the proxy's round trip (300 by default).

#include "core/app_config.h"
#include "core/services/rest_api_service.h"
#include "delay_proxy.h"
#include "tests/support/await.h"
#include "tests/support/remote_fixture.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <qcoro/qcoronetworkreply.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A request as every try was sent before: on a client of its own.
QCoro::Task<int> freshClientGet(QUrl url)
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    co_await reply.get();
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

class BenchRestConnections : public QObject
{
    Q_OBJECT

private slots:
    void loopback_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::newRow("a fresh client per try (before)") << true;
        QTest::newRow("shared kept-alive connections") << false;
    }
    void loopback()
    {
        QFETCH(bool, fresh);
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        const QUrl url(f.server.url() + QStringLiteral("x"));
        QBENCHMARK {
            if (fresh)
                QCOMPARE(QCoro::waitFor(freshClientGet(url)), 200);
            else
                QVERIFY(finish(RestApiService::get(QStringLiteral("x"))).value);
        }
        qInfo().noquote() << QStringLiteral("%1: %2 requests, %3 connections")
                                 .arg(QLatin1String(QTest::currentDataTag()))
                                 .arg(f.server.requests().size())
                                 .arg(f.server.connectionCount());
    }

    // Ten GETs one after another through the proxy (plain HTTP).
    void throughTheDelayProxy_data() { loopback_data(); }
    void throughTheDelayProxy()
    {
        QFETCH(bool, fresh);
        RemoteFixture f(20000);
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        DelayProxy::Options options;
        options.upstreamPort = f.server.port();
        options.roundTripMs = qEnvironmentVariableIntValue("BENCH_RTT_MS") > 0 ? qEnvironmentVariableIntValue("BENCH_RTT_MS") : 300;
        DelayProxy proxy(options);
        QVERIFY(proxy.listen());
        AppConfig config = AppConfig::current();
        config.apiBaseUrl = QStringLiteral("http://127.0.0.1:%1/api/").arg(proxy.port());
        AppConfig::setCurrent(config);
        const QUrl url(config.apiBaseUrl + QStringLiteral("x"));
        QList<double> ms;
        for (int i = 0; i < 10; ++i) {
            QElapsedTimer clock;
            clock.start();
            if (fresh)
                QCOMPARE(QCoro::waitFor(freshClientGet(url)), 200);
            else
                QVERIFY(finish(RestApiService::get(QStringLiteral("x"))).value);
            ms << clock.nsecsElapsed() / 1e6;
        }
        std::sort(ms.begin(), ms.end());
        qInfo().noquote() << QStringLiteral("%1, %2 ms round trip: median %3 ms per GET (%4 round trips), "
                                            "%5 connections for 10 GETs")
                                 .arg(QLatin1String(QTest::currentDataTag()))
                                 .arg(options.roundTripMs)
                                 .arg(ms.at(5), 0, 'f', 1)
                                 .arg(ms.at(5) / options.roundTripMs, 0, 'f', 2)
                                 .arg(proxy.connectionsAccepted());
    }
};

QTEST_GUILESS_MAIN(BenchRestConnections)
#include "bench_rest_connections.moc"
