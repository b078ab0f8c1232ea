// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "delay_proxy.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace lumora::test {

namespace {

qint64 nowMs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

struct Chunk {
    qint64 due;
    QByteArray bytes;
};

// One direction of a connection.
struct Lane {
    std::deque<Chunk> queue;
    qint64 lastDue = 0;
    bool closed = false; // its source closed: close the sink once drained
    bool sinkClosed = false;
};

} // namespace

struct DelayProxy::Pipe {
    QTcpSocket *client = nullptr;
    QTcpSocket *upstream = nullptr;
    qint64 upstreamConnectedAt = -1; // -1: not yet
    Lane up; // client to server (due times known once connected)
    Lane down; // server to client
    QTimer timer;
    QByteArray firstBytes; // for the ClientHello
    bool helloDone = false;
    bool done = false;
};

DelayProxy::DelayProxy(Options options, QObject *parent) : QObject(parent), m_options(options)
{
    if (m_options.stallMs <= 0)
        m_options.stallMs = m_options.roundTripMs + 200;
    connect(&m_server, &QTcpServer::newConnection, this, &DelayProxy::accept);
}

DelayProxy::~DelayProxy()
{
    for (auto &pipe : m_pipes) {
        pipe->timer.stop();
        for (QTcpSocket *s : {pipe->client, pipe->upstream})
            if (s) {
                s->disconnect(this);
                s->abort();
                delete s;
            }
    }
}

bool DelayProxy::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

DelayProxy::Hello DelayProxy::inspectClientHello(const QByteArray &b)
{
    const auto byte = [&](qsizetype i) { return int(quint8(b.at(i))); };
    if (b.size() < 6)
        return b.isEmpty() || byte(0) == 0x16 ? Hello::NotYet : Hello::None;
    if (byte(0) != 0x16 || byte(1) != 0x03 || byte(5) != 0x01)
        return Hello::None;
    const qsizetype recordEnd = 5 + ((byte(3) << 8) | byte(4));
    if (b.size() < recordEnd)
        return Hello::NotYet;
    qsizetype at = 5 + 4 + 2 + 32; // handshake header, version, random
    const auto skip = [&](int lengthBytes) {
        if (at + lengthBytes > recordEnd)
            return false;
        qsizetype length = 0;
        for (int i = 0; i < lengthBytes; ++i)
            length = (length << 8) | byte(at + i);
        at += lengthBytes + length;
        return at <= recordEnd;
    };
    if (!skip(1) || !skip(2) || !skip(1)) // session id, cipher suites, compression
        return Hello::Full;
    if (at + 2 > recordEnd)
        return Hello::Full;
    at += 2; // length of the extensions
    while (at + 4 <= recordEnd) {
        const int type = (byte(at) << 8) | byte(at + 1);
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        // pre_shared_key (TLS 1.3), or a non-empty session_ticket (TLS 1.2).
        if (type == 41 || (type == 35 && length > 0))
            return Hello::Resuming;
        at += 4 + length;
    }
    return Hello::Full;
}

void DelayProxy::accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        if (m_accepted >= m_options.maxConnections) {
            client->abort();
            client->deleteLater();
            continue;
        }
        ++m_accepted;
        emit connectionAccepted(m_accepted);
        auto owned = std::make_unique<Pipe>();
        Pipe *pipe = owned.get();
        m_pipes.push_back(std::move(owned));
        pipe->client = client;
        client->setParent(nullptr);
        pipe->timer.setSingleShot(true);
        pipe->timer.setTimerType(Qt::PreciseTimer);
        connect(&pipe->timer, &QTimer::timeout, this, [this, pipe] { pump(pipe); });
        const auto stall = [this] {
            return m_options.stallProbability > 0
                    && QRandomGenerator::global()->generateDouble() < m_options.stallProbability
                ? m_options.stallMs
                : 0;
        };
        connect(client, &QTcpSocket::readyRead, this, [this, pipe, stall] {
            const QByteArray bytes = pipe->client->readAll();
            if (!pipe->helloDone) {
                pipe->firstBytes += bytes;
                const Hello hello = inspectClientHello(pipe->firstBytes.left(16384));
                if (hello != Hello::NotYet || pipe->firstBytes.size() > 16384) {
                    pipe->helloDone = true;
                    if (hello == Hello::Full || hello == Hello::Resuming) {
                        ++m_hellos;
                        m_resuming += hello == Hello::Resuming;
                        emit clientHelloSeen(hello == Hello::Resuming);
                    }
                    pipe->firstBytes.clear();
                }
            }
            // The due time is fixed once the server side is connected.
            pipe->up.queue.push_back({nowMs() + stall(), bytes});
            schedule(pipe);
        });
        connect(client, &QTcpSocket::disconnected, this, [this, pipe] {
            pipe->up.closed = true;
            schedule(pipe);
        });
        auto *upstream = new QTcpSocket;
        pipe->upstream = upstream;
        connect(upstream, &QTcpSocket::connected, this, [this, pipe] {
            pipe->upstreamConnectedAt = nowMs();
            schedule(pipe);
        });
        connect(upstream, &QTcpSocket::readyRead, this, [this, pipe, stall] {
            const qint64 due = std::max(nowMs() + m_options.roundTripMs / 2 + stall(), pipe->down.lastDue);
            pipe->down.lastDue = due;
            pipe->down.queue.push_back({due, pipe->upstream->readAll()});
            schedule(pipe);
        });
        connect(upstream, &QTcpSocket::disconnected, this, [this, pipe] {
            pipe->down.closed = true;
            schedule(pipe);
        });
        connect(upstream, &QTcpSocket::errorOccurred, this, [this, pipe](QAbstractSocket::SocketError e) {
            if (e != QAbstractSocket::RemoteHostClosedError && pipe->upstreamConnectedAt < 0) {
                // The server could not be reached: the client learns it a round trip later.
                pipe->down.closed = true;
                pipe->down.lastDue = nowMs() + m_options.roundTripMs;
                schedule(pipe);
            }
        });
        // The SYN and its answer: a whole round trip before the server sees it.
        QTimer::singleShot(m_options.roundTripMs, upstream, [this, pipe] {
            if (pipe->up.sinkClosed) { // the client left before: the server never hears of it
                pipe->down.closed = true;
                schedule(pipe);
                return;
            }
            pipe->upstream->connectToHost(m_options.upstreamHost, m_options.upstreamPort);
        });
    }
}

// The due time of the chunks waiting for the server side, once connected.
void DelayProxy::schedule(Pipe *pipe)
{
    if (pipe->done)
        return;
    if (pipe->upstreamConnectedAt >= 0) {
        for (Chunk &c : pipe->up.queue) {
            if (c.due < 0)
                continue;
            // Received at c.due (plus any stall), sent on once connected.
            const qint64 due = std::max({c.due, pipe->upstreamConnectedAt}) + m_options.roundTripMs / 2;
            c.due = -due - 1; // marked as fixed
            pipe->up.lastDue = std::max(pipe->up.lastDue, due);
        }
    }
    pump(pipe);
}

void DelayProxy::pump(Pipe *pipe)
{
    if (pipe->done)
        return;
    const qint64 now = nowMs();
    qint64 next = -1;
    // Up: fixed due times are stored as -due - 1; keep the order.
    qint64 upFloor = 0;
    while (!pipe->up.queue.empty()) {
        Chunk &c = pipe->up.queue.front();
        if (c.due >= 0)
            break; // not connected yet
        const qint64 due = std::max(-c.due - 1, upFloor);
        if (due > now) {
            next = due;
            break;
        }
        upFloor = due;
        pipe->upstream->write(c.bytes);
        pipe->up.queue.pop_front();
    }
    while (!pipe->down.queue.empty()) {
        const Chunk &c = pipe->down.queue.front();
        if (c.due > now) {
            next = next < 0 ? c.due : std::min(next, c.due);
            break;
        }
        pipe->client->write(c.bytes);
        pipe->down.queue.pop_front();
    }
    // A side that closed closes the other once its data went through.
    const qint64 closeUpAt = std::max(pipe->up.lastDue, now);
    if (pipe->up.closed && pipe->up.queue.empty() && !pipe->up.sinkClosed) {
        if (closeUpAt <= now || pipe->upstreamConnectedAt < 0) {
            pipe->up.sinkClosed = true;
            pipe->upstream->disconnectFromHost();
        } else {
            next = next < 0 ? closeUpAt : std::min(next, closeUpAt);
        }
    }
    if (pipe->down.closed && pipe->down.queue.empty() && !pipe->down.sinkClosed) {
        const qint64 at = std::max(pipe->down.lastDue, now);
        if (at <= now) {
            pipe->down.sinkClosed = true;
            pipe->client->disconnectFromHost();
        } else {
            next = next < 0 ? at : std::min(next, at);
        }
    }
    if (pipe->up.sinkClosed && pipe->down.sinkClosed) {
        finish(pipe);
        return;
    }
    if (next >= 0)
        pipe->timer.start(int(std::max<qint64>(0, next - now)));
}

void DelayProxy::finish(Pipe *pipe)
{
    pipe->done = true;
    pipe->timer.stop();
    for (QTcpSocket *s : {pipe->client, pipe->upstream}) {
        s->disconnect(this);
        s->deleteLater();
    }
    pipe->client = pipe->upstream = nullptr;
    // The pipe itself stays until the proxy goes: a few bytes per connection, bounded.
}

} // namespace lumora::test
