// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QTcpSocket;
class QSslCertificate;
class QSslKey;

namespace lumora::test {

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request as it arrived on the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target; // as sent: path and query
    QByteArray path;
    QByteArray query;  // without "?"; empty when none
    bool hasQuery = false;
    RawHeaders headers; // in the order sent
    QByteArray body;
    int connection = 0; // which TCP connection carried it (1-based)

    // The first header of that name (case-insensitive), or empty.
    QByteArray header(const QByteArray &name) const;
    QList<QByteArray> headerNames() const;
};

// What the server does with one request.
struct FakeReply {
    enum class Action {
        Respond, // status, headers, body (after delayMs; the body dripped if asked)
        Close,   // close the connection without answering
        Reset,   // abort the connection (RST)
        Hang,    // never answer, keep the connection open
        Raw,     // write `body` as it is, then close
    };
    Action action = Action::Respond;
    int status = 200;
    RawHeaders headers; // Content-Type defaults to application/json when a body is sent
    QByteArray body;
    int delayMs = 0;
    int dripBytes = 0;      // > 0: send the body this many bytes at a time ...
    int dripIntervalMs = 0; // ... this far apart

    static FakeReply json(int status, const QByteArray &body)
    {
        FakeReply r;
        r.status = status;
        r.body = body;
        return r;
    }
    static FakeReply withAction(Action action)
    {
        FakeReply r;
        r.action = action;
        return r;
    }
    static FakeReply raw(const QByteArray &bytes)
    {
        FakeReply r;
        r.action = Action::Raw;
        r.body = bytes;
        return r;
    }
};

// A scriptable HTTP/1.1 server on loopback, on a port the system chooses;
// over TLS when given a certificate and key.
// Each request is recorded and answered by, in this order: the handler,
// the queue of one-shot replies for its method and path, the fixed reply
// for its method and path, the default reply (404).
class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeHttpServer(QObject *parent = nullptr);
    FakeHttpServer(const QSslCertificate &certificate, const QSslKey &key, QObject *parent = nullptr);
    ~FakeHttpServer() override;

    quint16 port() const { return m_server->serverPort(); }
    // "http://127.0.0.1:<port>" + prefix ("https" over TLS).
    QString url(const QString &prefix = QStringLiteral("/api/")) const;

    void setHandler(std::function<std::optional<FakeReply>(const RecordedRequest &)> handler)
    {
        m_handler = std::move(handler);
    }
    void on(const QByteArray &method, const QByteArray &path, const FakeReply &reply);
    void enqueue(const QByteArray &method, const QByteArray &path, const FakeReply &reply);
    void setDefaultReply(const FakeReply &reply) { m_default = reply; }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QByteArray &path) const;
    // Connections accepted (over TLS: handshakes begun, also refused ones).
    int connectionCount() const { return m_connections; }
    // Connections open now.
    int openConnections() const { return int(m_buffers.size()); }
    // Closes every connection, as a server does with idle kept-alive ones.
    void closeConnections();
    void clearRecords();
    // Processes events until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 10000);
    // Stops accepting and drops every connection: later requests are refused.
    void stop();

signals:
    void requestReceived(const lumora::test::RecordedRequest &request);

private:
    void listen();
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const FakeReply &reply);
    void write(QTcpSocket *socket, const FakeReply &reply);
    FakeReply replyFor(const RecordedRequest &request);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QTcpSocket *, std::pair<int, QByteArray>> m_buffers; // connection number, unread bytes
    QList<RecordedRequest> m_requests;
    int m_connections = 0;
    std::function<std::optional<FakeReply>(const RecordedRequest &)> m_handler;
    QHash<QByteArray, QList<FakeReply>> m_queued;
    QHash<QByteArray, FakeReply> m_fixed;
    FakeReply m_default = FakeReply::json(404, R"({"message":"no such route"})");
};

} // namespace lumora::test

// Test rows carry replies.
Q_DECLARE_METATYPE(lumora::test::FakeReply)
