// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// lumora-delay-proxy: a slow network on loopback, for benchmarks and manual
// tries. Relays 127.0.0.1:PORT to the server given, holding each chunk half
// the round trip in each direction and connecting to the server a whole
// round trip late. Prints "listening on 127.0.0.1:PORT", then one line per
// accepted connection ("connection N") and per TLS ClientHello
// ("client-hello full" or "client-hello resumed"). Ends by itself after
// --max-seconds.

#include "delay_proxy.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using lumora::test::DelayProxy;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A loopback TCP relay with the delays of a slow network."));
    parser.addHelpOption();
    const QCommandLineOption upstream(QStringLiteral("upstream"), QStringLiteral("The server's port on 127.0.0.1."),
                                      QStringLiteral("port"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption rtt(QStringLiteral("rtt-ms"), QStringLiteral("The round trip in milliseconds."),
                                 QStringLiteral("ms"), QStringLiteral("150"));
    const QCommandLineOption stall(QStringLiteral("stall-probability"),
                                   QStringLiteral("Chance that a chunk stalls as if lost and resent (0 to 1)."),
                                   QStringLiteral("p"), QStringLiteral("0"));
    const QCommandLineOption stallMs(QStringLiteral("stall-ms"),
                                     QStringLiteral("How long a stall lasts (default: a round trip plus 200 ms)."),
                                     QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption maxSeconds(QStringLiteral("max-seconds"), QStringLiteral("Ends after this long."),
                                        QStringLiteral("s"), QStringLiteral("900"));
    parser.addOptions({upstream, port, rtt, stall, stallMs, maxSeconds});
    parser.process(app);

    DelayProxy::Options options;
    options.upstreamPort = quint16(parser.value(upstream).toUInt());
    options.roundTripMs = parser.value(rtt).toInt();
    options.stallProbability = parser.value(stall).toDouble();
    options.stallMs = parser.value(stallMs).toInt();
    if (options.upstreamPort == 0 || options.roundTripMs < 0 || options.stallProbability < 0
        || options.stallProbability > 1) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    DelayProxy proxy(options);
    if (!proxy.listen(quint16(parser.value(port).toUInt()))) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    QObject::connect(&proxy, &DelayProxy::connectionAccepted, [](int n) {
        std::printf("connection %d\n", n);
        std::fflush(stdout);
    });
    QObject::connect(&proxy, &DelayProxy::clientHelloSeen, [](bool resuming) {
        std::printf("client-hello %s\n", resuming ? "resumed" : "full");
        std::fflush(stdout);
    });
    QTimer::singleShot(parser.value(maxSeconds).toInt() * 1000, &app, &QCoreApplication::quit);
    std::printf("listening on 127.0.0.1:%u\n", unsigned(proxy.port()));
    std::fflush(stdout);
    return app.exec();
}
