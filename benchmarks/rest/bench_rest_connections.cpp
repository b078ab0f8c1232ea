// What it costs that every try of the REST client opens a connection of its
// own. Compares the client as built (a fresh QNetworkAccessManager per try)
// with the alternative (one shared manager, told not to keep connections),
// and with plain keep-alive reuse as the floor, against a loopback server.
//
// Run: build/benchmarks/rest/bench_rest_connections [-iterations N]

#include "core/services/rest_api_service.h"
#include "tests/support/await.h"
#include "tests/support/remote_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <qcoro/qcoronetworkreply.h>

using namespace lumora;
using namespace lumora::test;

namespace {

QCoro::Task<int> sharedGet(QNetworkAccessManager &manager, const QUrl &url, bool forbidReuse)
{
    QNetworkRequest request(url);
    if (forbidReuse)
        request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    co_await reply.get();
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

class BenchRestConnections : public QObject
{
    Q_OBJECT

private slots:
    void freshManagerPerTry()
    {
        RemoteFixture f;
        f.registerStore();
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        int requests = 0;
        QBENCHMARK {
            QVERIFY(finish(RestApiService::get(QStringLiteral("x"))).value);
            ++requests;
        }
        qInfo().noquote() << QStringLiteral("fresh manager: %1 requests, %2 connections")
                                 .arg(f.server.requests().size())
                                 .arg(f.server.connectionCount());
        Q_UNUSED(requests);
    }

    void sharedManager_data()
    {
        QTest::addColumn<bool>("forbidReuse");
        QTest::newRow("cache expiry 0") << true;
        QTest::newRow("keep-alive reuse") << false;
    }
    void sharedManager()
    {
        QFETCH(bool, forbidReuse);
        RemoteFixture f;
        f.server.setDefaultReply(FakeReply::json(200, "{}"));
        QNetworkAccessManager manager;
        const QUrl url(f.server.url() + QStringLiteral("x"));
        QBENCHMARK {
            QCOMPARE(QCoro::waitFor(sharedGet(manager, url, forbidReuse)), 200);
        }
        qInfo().noquote() << QStringLiteral("shared manager (%1): %2 requests, %3 connections")
                                 .arg(QLatin1String(QTest::currentDataTag()))
                                 .arg(f.server.requests().size())
                                 .arg(f.server.connectionCount());
    }
};

QTEST_GUILESS_MAIN(BenchRestConnections)
#include "bench_rest_connections.moc"
