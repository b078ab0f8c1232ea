// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

namespace lumora::test {

// A loopback TCP relay that behaves like a slow network: each chunk is
// held for half the round trip in each direction, and the connection to the
// server is made a whole round trip after the client's (its SYN and the
// answer), so a request on a new connection costs what it costs on a real
// link. Optionally a chunk stalls now and then (a lost segment resent).
// Counts the connections it accepted and the TLS ClientHellos it saw.
class DelayProxy : public QObject
{
    Q_OBJECT
public:
    struct Options {
        QHostAddress upstreamHost = QHostAddress::LocalHost;
        quint16 upstreamPort = 0;
        int roundTripMs = 150;
        double stallProbability = 0; // per chunk, in [0, 1]
        int stallMs = 0; // 0: one round trip plus 200 ms (a resend)
        int maxConnections = 1000; // beyond: refused (bounded)
    };

    explicit DelayProxy(Options options, QObject *parent = nullptr);
    ~DelayProxy() override;

    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }

    int connectionsAccepted() const { return m_accepted; }
    int clientHellos() const { return m_hellos; }
    // ClientHellos that offered a session to resume (a TLS 1.3 pre-shared
    // key or a TLS 1.2 session ticket).
    int resumingHellos() const { return m_resuming; }

    // Whether `bytes`, the first a client sent, hold a TLS ClientHello, and
    // whether it offers a session to resume. Incomplete: nothing known yet.
    enum class Hello { NotYet, None, Full, Resuming };
    static Hello inspectClientHello(const QByteArray &bytes);

signals:
    void connectionAccepted(int count);
    void clientHelloSeen(bool resuming);

private:
    struct Pipe;
    void accept();
    void schedule(Pipe *pipe);
    void pump(Pipe *pipe);
    void finish(Pipe *pipe);

    Options m_options;
    QTcpServer m_server;
    std::vector<std::unique_ptr<Pipe>> m_pipes;
    int m_accepted = 0;
    int m_hellos = 0;
    int m_resuming = 0;
};

} // namespace lumora::test
