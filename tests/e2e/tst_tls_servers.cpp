// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The client over HTTPS, unchanged: against the demo server's own TLS (a
// certificate it made, trusted with --ca-file), and behind nginx
// terminating TLS 1.3 with HTTP/2 in front of the demo server, where every
// request of a signed-in check goes over one connection.

#include "tests/support/test_main.h"
#include "tests/support/demo_server_process.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora::test;

namespace {
// Runs the client as a child process against live HTTPS servers and judges it by its exit code,
// its output and what the servers log. One demo server with TLS is started for the whole class and
// leaves its certificate and key in m_dir. The first test talks to it directly, with and without
// trusting that certificate; the second starts a plain demo server and puts nginx in front of it
// with the same two files, so both depend on initTestCase. checkServer runs the client for both
// tests with the same key, phone and password.
const QString kTlsKey = QStringLiteral("e2e-tls-key-7c41");
const QByteArray kTlsPassword = "Amman@2024\n";

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// `lumora --check-server` signed in, against `base`, in a home of its own.
Run checkServer(const QString &home, const QString &base, const QStringList &extra)
{
    // Both home variables are replaced, because an XDG_CONFIG_HOME inherited from the user would
    // win over HOME and lead the client to that user's configuration.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMORA_PROGRAM),
                  QStringList{QStringLiteral("--check-server"), QStringLiteral("--api-base"),
                              base + QStringLiteral("/api/development/"), QStringLiteral("--api-key"), kTlsKey,
                              QStringLiteral("--timeout-ms"), QStringLiteral("5000"), QStringLiteral("--phone"),
                              QStringLiteral("791234567"), QStringLiteral("--country-code"), QStringLiteral("962"),
                              QStringLiteral("--password"), QStringLiteral("-")}
                      + extra);
    // QProcess buffers the write and closes the channel only once the buffer has gone out, so the
    // child gets the whole password and then end of file.
    process.write(kTlsPassword);
    process.closeWriteChannel();
    // This blocks without an event loop, which is fine because the servers are processes of their
    // own and go on answering.
    if (!process.waitForFinished(120000))
        stopProcess(process);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Port 0 lets the system pick an unused port. The probe stops listening when it goes out of scope,
// so nginx can bind the number afterwards.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

// Members are destroyed in reverse order, so m_dir, declared first, removes its files only after
// the server's QProcess is gone.
class TestTlsServers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_base; // https://127.0.0.1:PORT
    QString m_certificate; // the file the demo server made

private slots:
    // Qt Test skips the test functions when this one fails, so they can rely on m_base and on both
    // PEM files.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The certificate is made at first start, beside the sessions file.
        m_base = startDemoServer(m_server, QStringLiteral(LUMORA_DEMO_SERVER), kTlsKey,
                                 {QStringLiteral("--tls"), QStringLiteral("--sessions-file"),
                                  m_dir.filePath(QStringLiteral("sessions.json"))});
        QVERIFY2(m_base.startsWith(QStringLiteral("https://127.0.0.1:")), qPrintable(m_base));
        m_certificate = m_dir.filePath(QStringLiteral("demo-tls-certificate.pem"));
        QVERIFY(QFile::exists(m_certificate));
        // Only the two read bits are looked at: mode 0600 leaves nothing after the mask and
        // passes, 0640 leaves ReadGroup and fails.
        QCOMPARE(QFile(m_dir.filePath(QStringLiteral("demo-tls-key.pem"))).permissions()
                     & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }
    void cleanupTestCase() { stopProcess(m_server); }

    void demoServerOverHttps_data()
    {
        QTest::addColumn<bool>("trusted");
        // This row runs first and leaves request lines in the server's log, which the next row
        // must not count as its own.
        QTest::newRow("its certificate trusted with --ca-file") << true;
        QTest::newRow("not trusted: stopped before sending") << false;
    }
    // Before the run the server's log is drained: each pass of the empty loop waits 300 ms and
    // throws away what has arrived, until a pass stays silent or 20 passes (6 seconds) are over.
    void demoServerOverHttps()
    {
        QFETCH(bool, trusted);
        // The log of an earlier run may still be on its way: let it settle.
        for (int i = 0; i < 20 && !(QTest::qWait(300), m_server.readAllStandardError()).isEmpty(); ++i) {
        }
        const Run run = checkServer(m_dir.path(), m_base,
                                    trusted ? QStringList{QStringLiteral("--ca-file"), m_certificate} : QStringList{});
        if (trusted) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
            return;
        }
        // A client that ran and refused exits with 1; one that crashed is reported by checkServer
        // as -1 and fails here.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.out.contains(QStringLiteral("The server's certificate is not trusted")), qPrintable(run.out));
        // Not one request reached the server.
        QTest::qWait(200);
        // The wait before this runs the event loop, so QProcess can take in late log lines. Only
        // request paths are counted, so a log line about the broken handshake would do no harm.
        QCOMPARE(QString::fromUtf8(m_server.readAllStandardError()).count(QStringLiteral(" /api/")), 0);
    }

    void behindNginxWithHttp2()
    {
        const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {"/usr/sbin", "/usr/bin"});
        if (nginx.isEmpty())
            QSKIP("nginx is not installed (Debian package nginx; scripts/setup installs it)");
        // The demo server in plain HTTP behind it, its certificate in front.
        QProcess plain;
        const QString upstream = startDemoServer(plain, QStringLiteral(LUMORA_DEMO_SERVER), kTlsKey);
        QVERIFY(!upstream.isEmpty());
        QTemporaryDir prefix;
        const quint16 port = freePort();
        // With the daemon and the master process off, nginx stays the one process QProcess
        // started, so stopping that process stops the listener. Logs and temporary paths lie in
        // the prefix directory, so no system directory has to be writable. The log format puts the
        // connection number first and the protocol second, and the loop at the end reads them by
        // position. The arguments fill %1 with the prefix, %2 with the port and %3 to %5 with
        // certificate, key and upstream address.
        const QString config = QStringLiteral(R"(
daemon off;
master_process off;
worker_processes 1;
pid %1/nginx.pid;
error_log %1/error.log;
events { worker_connections 64; }
http {
    log_format connections '$connection $server_protocol $status $request_uri';
    access_log %1/access.log connections;
    client_body_temp_path %1/body;
    proxy_temp_path %1/proxy;
    fastcgi_temp_path %1/fastcgi;
    uwsgi_temp_path %1/uwsgi;
    scgi_temp_path %1/scgi;
    server {
        listen 127.0.0.1:%2 ssl http2;
        ssl_certificate %3;
        ssl_certificate_key %4;
        ssl_protocols TLSv1.3;
        location / {
            proxy_pass %5;
            proxy_http_version 1.1;
            proxy_set_header Host $http_host;
        }
    }
}
)")
                                   .arg(prefix.path())
                                   .arg(port)
                                   .arg(m_certificate, m_dir.filePath(QStringLiteral("demo-tls-key.pem")), upstream);
        QFile file(prefix.filePath(QStringLiteral("nginx.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config.toUtf8());
        file.close();
        QProcess server;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The -e option places the log that nginx opens before it has read the configuration.
        server.start(nginx,
                     {QStringLiteral("-p"), prefix.path(), QStringLiteral("-c"), file.fileName(), QStringLiteral("-e"),
                      prefix.filePath(QStringLiteral("error.log"))});
        QVERIFY(server.waitForStarted());
        QTcpSocket probe;
        // A started process need not be listening yet, so connecting is tried for up to 10
        // seconds. abort() returns the socket to its unconnected state before each new try. The
        // probe sends no request and so adds none to the count below.
        QVERIFY(QTest::qWaitFor(
            [&] {
                probe.abort();
                probe.connectToHost(QHostAddress::LocalHost, port);
                return probe.waitForConnected(200);
            },
            10000));
        probe.abort();

        const Run run = checkServer(m_dir.path(), QStringLiteral("https://127.0.0.1:%1").arg(port),
                                    {QStringLiteral("--ca-file"), m_certificate});
        stopProcess(server);
        stopProcess(plain);
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QFile log(prefix.filePath(QStringLiteral("access.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QSet<QByteArray> connections;
        int requests = 0;
        for (const QByteArray &line : log.readAll().split('\n')) {
            // A line such as "3 HTTP/2.0 200 /api/x" gives four fields; the empty piece after the
            // last newline gives one and is skipped.
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 4)
                continue;
            ++requests;
            connections.insert(fields.at(0));
            QCOMPARE(fields.at(1), QByteArray("HTTP/2.0"));
        }
        // The lower bound gives the next check its meaning, since a single request would use one
        // connection in any case. nginx numbers each connection anew, so one distinct number means
        // that all requests shared it.
        QVERIFY2(requests >= 16, qPrintable(QString::number(requests)));
        QCOMPARE(connections.size(), 1);
    }
};

LUMORA_TEST_GUILESS_MAIN(TestTlsServers)
#include "tst_tls_servers.moc"
