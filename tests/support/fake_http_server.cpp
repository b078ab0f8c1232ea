// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/fake_http_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace lumora::test {

namespace {

// Serves scripted HTTP replies from the event loop of the thread that owns the server. An accepted
// socket gets an entry in m_buffers, where its bytes gather until a whole request can be cut out,
// recorded and announced. A reply is then chosen and either acted on as a connection fault or
// written, at once, late or in pieces. The entry goes when the socket disconnects, so its presence
// in m_buffers is what later steps test before touching a socket. Replies are keyed by method and
// path without the query, so "GET /a?x=1" finds the reply set for "GET /a".
QByteArray routeKey(const QByteArray &method, const QByteArray &path)
{
    return method + ' ' + path;
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Content";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Other codes still need some reason text to form a status line.
    default: return "Status";
    }
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QList<QByteArray> RecordedRequest::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &h : headers)
        names << h.first;
    return names;
}

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent), m_server(std::make_unique<QTcpServer>())
{
    connect(m_server.get(), &QTcpServer::newConnection, this, &FakeHttpServer::accept);
    listen();
}

FakeHttpServer::FakeHttpServer(const QSslCertificate &certificate, const QSslKey &key, QObject *parent)
    : QObject(parent), m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // The client is not asked for a certificate of its own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    // A connection counts from its handshake: one the client refuses too.
    connect(server.get(), &QSslServer::startedEncryptionHandshake, this, [this] { ++m_connections; });
    m_server = std::move(server);
    // This signal comes once a connection is queued, after its handshake, so accept() finds an
    // encrypted socket to take.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &FakeHttpServer::accept);
    listen();
}

void FakeHttpServer::listen()
{
    // Port 0 lets the system choose, so servers in parallel tests don't collide. A failure ends
    // the program, since no test could go on without the server.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("FakeHttpServer: cannot listen: %s", qPrintable(m_server->errorString()));
}

void FakeHttpServer::closeConnections()
{
    // keys() is a copy, which matters because a disconnect can remove entries from m_buffers
    // during the loop.
    for (QTcpSocket *socket : m_buffers.keys())
        socket->disconnectFromHost();
}

FakeHttpServer::~FakeHttpServer()
{
    // The sockets belong to m_server, which is destroyed after m_buffers. Cutting their signals
    // first keeps the disconnected handler from reaching a table that is being torn down.
    for (QTcpSocket *socket : m_buffers.keys()) {
        socket->disconnect(this);
        socket->abort();
    }
}

QString FakeHttpServer::url(const QString &prefix) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(port()).arg(prefix);
}

void FakeHttpServer::on(const QByteArray &method, const QByteArray &path, const FakeReply &reply)
{
    // A second reply for the same route replaces the first, while enqueue() adds to a list.
    m_fixed.insert(routeKey(method, path), reply);
}

void FakeHttpServer::enqueue(const QByteArray &method, const QByteArray &path, const FakeReply &reply)
{
    m_queued[routeKey(method, path)].append(reply);
}

QList<RecordedRequest> FakeHttpServer::requestsTo(const QByteArray &path) const
{
    QList<RecordedRequest> out;
    for (const auto &r : m_requests)
        if (r.path == path)
            out << r;
    return out;
}

void FakeHttpServer::clearRecords()
{
    // Only the recorded requests go: connection numbers keep rising and queued replies stay.
    // waitForRequests() counts from zero again after this.
    m_requests.clear();
}

bool FakeHttpServer::waitForRequests(int count, int timeoutMs)
{
    // Requests recorded before the call count too. The server needs this thread's event loop to
    // read anything, so the wait runs it in turns of up to 20 ms instead of sleeping.
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

void FakeHttpServer::stop()
{
    // A stopped server answers nothing, on new or kept-alive connections.
    m_server->close();
    for (QTcpSocket *socket : m_buffers.keys())
        socket->abort();
}

void FakeHttpServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // A plain connection is counted here; a TLS one was already counted when its handshake
        // began.
        m_buffers.insert(socket, {m_tls ? m_connections : ++m_connections, {}});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeHttpServer::readFrom(QTcpSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    QByteArray &buffer = it->second;
    buffer += socket->readAll();
    // One read may hold several requests, or only part of one, so this goes on until the buffer
    // has no complete request left.
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        RecordedRequest request;
        request.connection = it->first;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        // "/a?" has a query that is empty, and "/a" has none; hasQuery tells them apart.
        const qsizetype q = request.target.indexOf('?');
        request.hasQuery = q >= 0;
        request.path = q >= 0 ? request.target.left(q) : request.target;
        request.query = q >= 0 ? request.target.mid(q + 1) : QByteArray();
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a colon, or with nothing before it, are not recorded as headers.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // With the blank line found at 60 and a Content-Length of 10, 74 bytes are needed. Until
        // then nothing is removed, and the head is parsed again on the next read.
        if (buffer.size() < end + 4 + length)
            return; // the body is still coming
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);

        // Recorded and announced before a reply is chosen, so a directly connected slot can still
        // set the reply for this very request.
        m_requests.append(request);
        emit requestReceived(request);
        answer(socket, replyFor(request));
        // Answering can drop the connection at once, as a reset does. Its entry is then gone and
        // `buffer` refers to nothing, so the loop must not go round again.
        if (!m_buffers.contains(socket))
            return;
        it = m_buffers.find(socket);
    }
}

FakeReply FakeHttpServer::replyFor(const RecordedRequest &request)
{
    // A handler that returns nothing passes the request on to the scripted replies.
    if (m_handler)
        if (auto reply = m_handler(request))
            return *reply;
    const QByteArray key = routeKey(request.method, request.path);
    // A used-up queue stays in the table as an empty list, hence the second test, which lets the
    // fixed reply take over.
    if (auto it = m_queued.find(key); it != m_queued.end() && !it->isEmpty())
        return it->takeFirst();
    if (auto it = m_fixed.find(key); it != m_fixed.end())
        return *it;
    return m_default;
}

void FakeHttpServer::answer(QTcpSocket *socket, const FakeReply &reply)
{
    switch (reply.action) {
    case FakeReply::Action::Hang:
        return;
    case FakeReply::Action::Close:
        socket->disconnectFromHost();
        return;
    case FakeReply::Action::Reset: {
        // A zero linger time turns the close into a reset.
        struct linger l{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
        // The linger option must be set before this, while the socket still has its descriptor.
        socket->abort();
        return;
    }
    default:
        break;
    }
    if (reply.delayMs <= 0) {
        write(socket, reply);
        return;
    }
    // During the delay the client may leave. The guard covers a deleted socket, the lookup one
    // that is disconnected but not yet deleted.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
        if (guard && m_buffers.contains(guard.data()))
            write(guard, reply);
    });
}

namespace {

// The status line and headers of a reply.
QByteArray headOf(const FakeReply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    // A Content-Type given by the test wins over the JSON default, whatever its case.
    bool hasType = false;
    for (const auto &[name, value] : reply.headers) {
        hasType |= name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        head += name + ": " + value + "\r\n";
    }
    if (!hasType && !reply.body.isEmpty())
        head += "Content-Type: application/json\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    return head;
}

} // namespace

void FakeHttpServer::write(QTcpSocket *socket, const FakeReply &reply)
{
    // A raw reply is its own head, and the connection closes after it.
    const bool raw = reply.action == FakeReply::Action::Raw;
    // Run after the last piece is handed over; disconnectFromHost() lets bytes still waiting go
    // out first.
    const auto sent = [socket, raw] {
        if (raw)
            socket->disconnectFromHost();
    };
    if (!raw)
        socket->write(headOf(reply));
    if (reply.dripBytes > 0) {
        // As a child of the socket, the timer ends with it if the client leaves midway. The head
        // is already written, and the first piece follows one interval later.
        auto *timer = new QTimer(socket);
        auto offset = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, offset, reply, sent] {
            socket->write(reply.body.mid(*offset, reply.dripBytes));
            *offset += reply.dripBytes;
            // A body of 10 bytes dripped by 4 goes out as 4, 4 and 2; the offset then stands at 12
            // and the timer ends.
            if (*offset >= reply.body.size()) {
                timer->deleteLater();
                sent();
            }
        });
        timer->start(reply.dripIntervalMs);
        return;
    }
    // A large body goes out a piece per turn, as from a server across a
    // network: written whole, its copy into the socket would hold the thread
    // that the client under test shares with this server.
    constexpr qsizetype kWritePiece = 1024 * 1024;
    // Shared, because connect() stores a copy of the lambda: the direct call and the later signals
    // must advance the same offset and cut the same connection.
    auto offset = std::make_shared<qsizetype>(0);
    auto next = std::make_shared<QMetaObject::Connection>();
    const auto writeNext = [socket, offset, next, body = reply.body, sent] {
        // Later pieces wait until the socket has drained. The first must not, since the head may
        // still be waiting there.
        if (*offset > 0 && socket->bytesToWrite() > 0)
            return;
        socket->write(body.mid(*offset, kWritePiece));
        *offset += kWritePiece;
        // A body of 2.5 MiB takes three pieces; an empty one ends on the first call.
        if (*offset >= body.size()) {
            QObject::disconnect(*next);
            sent();
        }
    };
    *next = connect(socket, &QTcpSocket::bytesWritten, socket, writeNext);
    // Called after connecting, so a body that fits one piece finds a connection in `next` to cut.
    // A raw reply has written nothing yet, so no signal would start it.
    writeNext();
}

} // namespace lumora::test
