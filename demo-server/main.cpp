// lumora-demo-server: the platform's REST API on loopback with sample data,
// for `make run` and the end-to-end tests. Not part of the shipped client.

#include <QCoreApplication>
#include <QHttpServer>
#include <QTcpServer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    const QStringList args = app.arguments();
    const auto portIndex = args.indexOf(QStringLiteral("--port"));
    if (portIndex >= 0 && portIndex + 1 < args.size())
        port = args.at(portIndex + 1).toUShort();
    QHttpServer server;
    const quint16 bound = server.listen(QHostAddress::LocalHost, port);
    if (!bound) {
        std::fprintf(stderr, "cannot listen on port %u\n", port);
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u/\n", bound);
    std::fflush(stdout);
    return app.exec();
}
