// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// lumora-demo-server: the platform's REST API on loopback with sample data,
// for `make run` and the end-to-end tests. Not part of the shipped client.

#include "demo_server.h"
#include "demo_store.h"
#include "self_signed_certificate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>

#include <cstdio>

using namespace lumora::demo;

// media/ beside the program in the build tree; the package puts the clips
// under share/ instead.
static QString defaultMediaDirectory()
{
    // applicationDirPath needs the QCoreApplication object, so this may run only after main has
    // made it.
    const QDir here(QCoreApplication::applicationDirPath());
    if (here.exists(QStringLiteral("media")))
        return here.filePath(QStringLiteral("media"));
    // For a program in /usr/bin this gives /usr/share/lumora-demo-server/media. The folder is not
    // checked here.
    return QDir::cleanPath(here.filePath(QStringLiteral("../share/lumora-demo-server/media")));
}

// Start-up runs in a fixed order: options, certificate, listening socket, data, server. It returns
// 2 for a bad option value and 1 when the certificate, the port or the data fails. Errors and the
// certificate's path go to stderr, which leaves stdout to the line with the address.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumora-demo-server"));
    // The log lines are the messages alone, without their category.
    qSetMessagePattern(QStringLiteral("%{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lumora demo server: the platform's REST API with sample data on 127.0.0.1.\n"
        "API base: http://127.0.0.1:PORT/api/development/"));
    parser.addHelpOption();
    // Defaults are given as text, so they pass through the same checks below as typed values.
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 picks a free one. Default 8080."),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption keyOption(QStringLiteral("api-key"),
                                       QStringLiteral("API key that every API request must send in \"x-api-key\"."),
                                       QStringLiteral("key"), QStringLiteral("lumora-demo-key"));
    // This option has no default value, as the fallback depends on where the program lies; it is
    // worked out further down when the option is not set.
    const QCommandLineOption mediaOption(QStringLiteral("media-dir"),
                                         QStringLiteral("Folder of the lesson stream clips. Default: media/ "
                                                        "beside the program, else the installed "
                                                        "../share/lumora-demo-server/media."),
                                         QStringLiteral("dir"));
    // An option without a value name is a plain switch, read with isSet.
    const QCommandLineOption reviewOption(QStringLiteral("in-review"),
                                          QStringLiteral("Answer is-in-review with true."));
    const QCommandLineOption sessionsOption(QStringLiteral("sessions-file"),
                                            QStringLiteral("File that keeps sign-ins across restarts "
                                                           "(token digests only). Default: none."),
                                            QStringLiteral("file"));
    const QCommandLineOption blogOption(QStringLiteral("blog-articles"),
                                        QStringLiteral("Number of blog articles; generated ones are added to "
                                                       "the sample ones. Default 30."),
                                        QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption largeOption(QStringLiteral("large"),
                                         QStringLiteral("The large data set: 100 instructors, 200 free courses, "
                                                        "and for the Jordanian account 200 purchases and 1,000 "
                                                        "notifications (generated, always the same)."));
    const QCommandLineOption tlsOption(QStringLiteral("tls"),
                                       QStringLiteral("Speak HTTPS. Without --tls-cert/--tls-key a self-signed "
                                                      "certificate for 127.0.0.1 is made at first start and kept "
                                                      "beside the sessions file (else in ~/.local/state/lumora-demo)."));
    const QCommandLineOption certOption(QStringLiteral("tls-cert"),
                                        QStringLiteral("With --tls: the certificate (PEM) to present."),
                                        QStringLiteral("file"));
    const QCommandLineOption tlsKeyOption(QStringLiteral("tls-key"),
                                          QStringLiteral("With --tls: the private key (PEM) of --tls-cert."),
                                          QStringLiteral("file"));
    parser.addOptions({portOption, keyOption, mediaOption, reviewOption, sessionsOption, blogOption, largeOption,
                       tlsOption, certOption, tlsKeyOption});
    // For --help or an unknown option, process prints its text and ends the program itself, so the
    // lines below see only known options.
    parser.process(app);

    bool portOk = false;
    // The flag is needed because toUInt gives 0 for text such as "abc", and 0 is a valid choice
    // here. 70000 converts well but fails the range test, which also makes the later cast to
    // quint16 exact.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "invalid --port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    bool articlesOk = false;
    const int blogArticles = parser.value(blogOption).toInt(&articlesOk);
    // The upper bound limits how many articles one start can be asked to generate. 0 is allowed
    // and asks for none.
    if (!articlesOk || blogArticles < 0 || blogArticles > 100000) {
        std::fprintf(stderr, "invalid --blog-articles: %s\n", qPrintable(parser.value(blogOption)));
        return 2;
    }
    // The default key is not empty, so this catches an explicit empty value such as --api-key "".
    if (parser.value(keyOption).isEmpty()) {
        std::fprintf(stderr, "--api-key must not be empty\n");
        return 2;
    }

    const bool tls = parser.isSet(tlsOption);
    // The first half refuses one option without the other. After it both are set or neither is, so
    // testing the certificate alone is enough to refuse the pair without --tls.
    if (parser.isSet(certOption) != parser.isSet(tlsKeyOption) || (!tls && parser.isSet(certOption))) {
        std::fprintf(stderr, "--tls-cert and --tls-key go together, with --tls\n");
        return 2;
    }
    QSslCertificate certificate;
    QSslKey privateKey;
    if (tls) {
        QString certFile = parser.value(certOption), keyFile = parser.value(tlsKeyOption);
        // No certificate was named, so the program keeps its own pair. With the sessions file at
        // /var/demo/sessions.json the folder is /var/demo.
        if (certFile.isEmpty()) {
            const QString sessions = parser.value(sessionsOption);
            const QString folder = sessions.isEmpty()
                ? QDir::homePath() + QStringLiteral("/.local/state/lumora-demo")
                : QFileInfo(sessions).absolutePath();
            // Writing a new pair does not create folders, so the folder must exist first. mkpath
            // also succeeds when it is already there.
            QDir().mkpath(folder);
            certFile = folder + QStringLiteral("/demo-tls-certificate.pem");
            keyFile = folder + QStringLiteral("/demo-tls-key.pem");
        }
        QString error;
        const auto pair = lumora::tls::loadOrMakeCertificate(certFile, keyFile, {QStringLiteral("127.0.0.1")}, &error);
        if (pair) {
            certificate = QSslCertificate(pair->certificate, QSsl::Pem);
            // QSslKey must be told the algorithm and is null when the PEM does not fit it. Pairs
            // made by this program hold EC keys; a key passed with --tls-key may be RSA, hence the
            // second try.
            privateKey = QSslKey(pair->key, QSsl::Ec, QSsl::Pem);
            if (privateKey.isNull())
                privateKey = QSslKey(pair->key, QSsl::Rsa, QSsl::Pem);
        }
        // Two kinds of failure meet here. When no pair came back, error tells why; when the files
        // were read but hold no usable PEM, error is still empty and the fixed text is printed.
        if (!pair || certificate.isNull() || privateKey.isNull()) {
            std::fprintf(stderr, "cannot use the TLS certificate %s: %s\n", qPrintable(certFile),
                         qPrintable(error.isEmpty() ? QStringLiteral("not a PEM certificate and key") : error));
            return 1;
        }
        // Clients trust it with --ca-file (the certificate is its own authority).
        std::fprintf(stderr, "TLS certificate: %s\n", qPrintable(QFileInfo(certFile).absoluteFilePath()));
    }

    // QSslServer is a QTcpServer, so listening and binding below are the same for both schemes.
    QTcpServer *tcp = nullptr;
    if (tls) {
        auto *ssl = new QSslServer;
        // The certificate and key are set before listen, so they are in place for the first
        // handshake.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(privateKey);
        ssl->setSslConfiguration(configuration);
        // A connection is handed over once its handshake is done; the HTTP
        // server takes it on `newConnection`.
        QObject::connect(ssl, &QTcpServer::pendingConnectionAvailable, ssl, &QTcpServer::newConnection);
        tcp = ssl;
    } else {
        tcp = new QTcpServer;
    }
    // Only the loopback address is bound, so other machines cannot connect. Connections are taken
    // up by the event loop, which starts at the end of main; a client that connects earlier waits
    // until the server is bound.
    if (!tcp->listen(QHostAddress::LocalHost, quint16(port))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u: %s\n", port, qPrintable(tcp->errorString()));
        return 1;
    }
    // With --port 0 the system picks the port, so the real number is known only after listen. The
    // origin is built from it, which is why the store is made after the socket is open.
    const quint16 bound = tcp->serverPort();

    const QString origin = QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(bound);
    DemoStore store(origin, QDateTime::currentSecsSinceEpoch());
    QString error;
    // The leading ":/" names a Qt resource, so the sample data is built into the program and needs
    // no folder beside it.
    if (!store.load(QStringLiteral(":/demo/data"), &error)) {
        std::fprintf(stderr, "cannot load the sample data: %s\n", qPrintable(error));
        return 1;
    }
    store.generateBlogArticles(blogArticles);
    if (parser.isSet(largeOption)) {
        // The generated purchases and notifications belong to one account, looked up in the loaded
        // data. If it is not found, the large set is skipped without a message.
        if (const auto account = store.findAccount(QStringLiteral("962"), QStringLiteral("791234567")))
            store.generateLargeData(*account, DemoStore::LargeSizes{});
    }

    DemoServer::Options options;
    options.apiKey = parser.value(keyOption);
    // A folder given by hand is used as it is, with no fallback if it lacks the clips.
    options.mediaDirectory = parser.isSet(mediaOption) ? parser.value(mediaOption) : defaultMediaDirectory();
    options.reviewing = parser.isSet(reviewOption);
    options.sessionsFile = parser.value(sessionsOption);
    options.tls = tls;
    DemoServer server(store, options);
    server.bind(tcp);

    // scripts/run-demo and the tests read the port from this first line.
    std::printf("listening on %s/\n", qPrintable(origin));
    // Output to a pipe is buffered, and exec does not return while the server runs. Without the
    // flush a script waiting for this line would not get it.
    std::fflush(stdout);
    return app.exec();
}
