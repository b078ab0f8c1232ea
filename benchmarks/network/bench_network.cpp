// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The client on a student's network (run under Xvfb; see CMakeLists.txt).
//
// The demo server speaks HTTPS with a certificate of its own; the client
// trusts it with --ca-file. The same signed-in run goes twice through the
// real client (a process of its own each time): straight to the server on
// loopback, which gives each step's own time (server and client), and
// through lumora-delay-proxy at the round trip asked (150 ms). For each
// step: the time from the action to the first frame that shows its data,
// the connections and TLS handshakes the proxy saw during the step, the
// requests the server answered, and the floor: the round trips the step
// needs times the round trip, plus its loopback time.
//
// Options: --rtt-ms N (150), --plain (HTTP instead of HTTPS). The measuring
// clients' own messages go to the file LUMORA_BENCH_CLIENT_LOG names.

#include "benchmarks/frame_timing.h"
#include "core/app_config.h"
#include "core/main.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/purchased_courses_list_model.h"
#include "desktop/features/home/shell_actions.h"
#include "features/blogs/blogs_controller.h"
#include "host/linux_connectivity.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <qcoro/qcorotimer.h>

using namespace lumora;
using namespace lumora::bench;
using namespace std::chrono_literals;

namespace {

const QString kApiKey = QStringLiteral("bench-network-key");

// The steps, in order, and the request rounds each needs on connections
// that are already open (the cold start also opens the first one: a TCP
// and a TLS round trip before its first request, and the profile comes
// before the home page's loads).
struct Step {
    const char *name;
    int rounds;
};
const Step kSteps[] = {
    {"cold signed-in start to the home page with data", 4},
    {"opening my courses", 0},
    {"opening a course's content", 1},
    {"opening the blog", 1},
    {"the next blog page", 1},
    {"opening an article", 0},
};

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// ---- The measuring client (a child process) ----

struct Script {
    QElapsedTimer clock;
    QQuickWindow *window = nullptr;

    // From the action (the clock started) to the first frame in which
    // `shows` holds.
    QCoro::Task<double> shownAfter(std::function<bool()> shows)
    {
        double at = -1;
        auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (at < 0 && shows())
                at = clock.nsecsElapsed() / 1e6;
        });
        QElapsedTimer waited;
        waited.start();
        while (at < 0 && waited.elapsed() < 60000) {
            window->update();
            co_await QCoro::sleepFor(2ms);
        }
        QObject::disconnect(swapped);
        co_return at;
    }

    bool listShows(const QString &name, int atLeast = 1)
    {
        QQuickItem *view = findItem(window->contentItem(), name);
        if (!view || !view->isVisible() || view->property("count").toInt() < atLeast)
            return false;
        auto *content = view->property("contentItem").value<QQuickItem *>();
        return content && !content->childItems().isEmpty();
    }

    QCoro::Task<> step(int index, std::function<void()> action, std::function<bool()> shows)
    {
        say("step-start " + QByteArray::number(index));
        clock.start();
        if (action)
            action();
        const double ms = co_await shownAfter(std::move(shows));
        say("step " + QByteArray::number(index) + ' ' + QByteArray::number(ms, 'f', 1));
        // Let the page settle (pictures, animations) before the next action.
        co_await QCoro::sleepFor(1500ms);
    }

    QCoro::Task<> run(const QElapsedTimer &started)
    {
        while (!(window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))) {
            const auto windows = QGuiApplication::topLevelWindows();
            for (QWindow *w : windows)
                if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isVisible())
                    window = quick;
            if (window)
                break;
            co_await QCoro::sleepFor(5ms);
        }
        auto &registry = ServiceRegistry::instance();
        // 0. Cold start: the clock runs from before the client was made.
        clock = started;
        {
            const double ms = co_await shownAfter([&] {
                if (!registry.isRegistered<DHomeController>())
                    return false;
                auto *home = registry.find<DHomeController>();
                QQuickItem *screen = findItem(window->contentItem(), QStringLiteral("dHomeScreen"));
                return screen && screen->isVisible() && home->purchasedCourses()->count() > 0
                    && home->notifications()->count() > 0;
            });
            say("step 0 " + QByteArray::number(ms, 'f', 1));
            co_await QCoro::sleepFor(1500ms);
        }
        auto *home = registry.find<DHomeController>();
        co_await step(
            1, [] { ShellActions::openMyCourses(); }, [&] { return listShows(QStringLiteral("courseGrid")); });
        const QVariant course =
            home->purchasedCourses()->data(home->purchasedCourses()->index(0), PurchasedCoursesListModel::ArgumentRole);
        // Named: GCC 12 destroys a lambda that captures a class type twice
        // when it is made inside a co_await expression.
        const auto openCourse = [course] { ShellActions::openCourseVideos(course); };
        co_await step(2, openCourse, [&] { return listShows(QStringLiteral("chapterList")); });
        Navigator::instance().back();
        co_await QCoro::sleepFor(500ms);
        Navigator::instance().back();
        co_await QCoro::sleepFor(500ms);
        co_await step(
            3, [] { ShellActions::openBlogs(); }, [&] { return listShows(QStringLiteral("blogList")); });
        auto *blogs = registry.find<BlogsController>();
        const int held = blogs->blogs()->count();
        // With the server out of reach there is no next page to wait for.
        if (qEnvironmentVariableIsSet("LUMORA_BENCH_UNREACHABLE"))
            say("step 4 -1");
        else
            co_await step(
                4, [blogs] { blogs->onScrolled(0); }, [&] { return listShows(QStringLiteral("blogList"), held + 1); });
        const QVariant article = blogs->blogs()->argument(0);
        const auto openArticle = [article] { ShellActions::openBlogArticle(article); };
        co_await step(5, openArticle, [&] {
            QQuickItem *title = findItem(window->contentItem(), QStringLiteral("articleTitle"));
            return title && title->isVisible();
        });
        say("done");
        QCoreApplication::exit(0);
    }
};

int measure(int argc, char **argv)
{
    QElapsedTimer started;
    started.start();
    say("step-start 0");
    prepareWindowSurfaces(); // as lumora does
    qputenv("QSG_RENDER_LOOP", "basic"); // frames on this thread, timed end to end
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("lumora"));
    QGuiApplication::setApplicationName(QStringLiteral("lumora"));
    AppConfig config;
    QString message;
    bool isError = false;
    QStringList arguments = app.arguments();
    arguments.removeAll(QStringLiteral("--measure"));
    if (!AppConfig::load(arguments, QProcessEnvironment::systemEnvironment(), QStringLiteral("/nonexistent"), config,
                         &message, &isError)) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 2;
    }
    LinuxConnectivity connectivity;
    PlatformServices services;
    services.connectivity = &connectivity;
    Script script;
    QTimer::singleShot(0, &app, [&] { QCoro::connect(script.run(started), &app, [] {}); });
    return runClient(app, config, services);
}

// ---- The driver ----

struct Figures {
    double ms = -1;
    int connections = 0;
    int fullHandshakes = 0;
    int resumedHandshakes = 0;
    int requests = 0;
};

QString signIn(const QString &api, const QString &caFile)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(api + QStringLiteral("login")));
    if (!caFile.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(caFile));
        request.setSslConfiguration(tls);
    }
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("x-api-key", kApiKey.toUtf8());
    QNetworkReply *reply =
        network.post(request, R"({"username":"791234567","password":"Amman@2024","country_code":"962"})");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString();
}

// One run of the measuring client against `api`, the server's log lines
// and the proxy's events (when there is one) attributed to the step open
// when they arrived.
// `home` is the student's home folder: a run after another in the same home
// starts with what the earlier one kept on disk.
QList<Figures> runClientOnce(const QString &api, const QString &origin, const QString &caFile, const QString &token,
                             QProcess &server, QProcess *proxy, const QTemporaryDir &home)
{
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QFile settings(home.filePath(QStringLiteral("Documents/lumora-settings.json")));
    if (!settings.exists()) {
        settings.open(QIODevice::WriteOnly);
        settings.write(QJsonDocument(QJsonObject{{QStringLiteral("x-auth-token"), token}}).toJson());
        settings.close();
    }
    QList<Figures> figures(std::size(kSteps));
    int current = 0;
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("LUMORA_NO_KEYCHAIN"), QStringLiteral("1"));
    // The lesson player's QML module, as the build lays it out.
    env.insert(QStringLiteral("QML_IMPORT_PATH"), QStringLiteral(LUMORA_QML_BUILD_DIR));
    env.insert(QStringLiteral("LUMORA_INSTANCE"), QStringLiteral("lumora-bench-network"));
    if (server.state() == QProcess::NotRunning)
        env.insert(QStringLiteral("LUMORA_BENCH_UNREACHABLE"), QStringLiteral("1"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::SeparateChannels);
    const QString clientLog = qEnvironmentVariable("LUMORA_BENCH_CLIENT_LOG");
    client.setStandardErrorFile(clientLog.isEmpty() ? QProcess::nullDevice() : clientLog, QIODevice::Append);
    bool done = false;
    QObject::connect(&client, &QProcess::readyReadStandardOutput, &client, [&] {
        while (client.canReadLine()) {
            const QList<QByteArray> f = client.readLine().trimmed().split(' ');
            if (f.value(0) == "step-start")
                current = f.value(1).toInt();
            else if (f.value(0) == "step" && f.size() == 3)
                figures[f.at(1).toInt()].ms = f.at(2).toDouble();
            else if (f.value(0) == "done")
                done = true;
        }
    });
    auto serverLog = QObject::connect(&server, &QProcess::readyReadStandardError, &server, [&] {
        for (const QByteArray &line : server.readAllStandardError().split('\n'))
            if (line.contains(" /api/development/"))
                ++figures[current].requests;
    });
    QMetaObject::Connection proxyLog;
    if (proxy)
        proxyLog = QObject::connect(proxy, &QProcess::readyReadStandardOutput, proxy, [&] {
            while (proxy->canReadLine()) {
                const QByteArray line = proxy->readLine().trimmed();
                if (line.startsWith("connection "))
                    ++figures[current].connections;
                else if (line == "client-hello full")
                    ++figures[current].fullHandshakes;
                else if (line == "client-hello resumed")
                    ++figures[current].resumedHandshakes;
            }
        });
    QStringList args{QStringLiteral("--measure"),
                     QStringLiteral("--api-base"),
                     api,
                     QStringLiteral("--api-key"),
                     kApiKey,
                     QStringLiteral("--site-url"),
                     origin,
                     QStringLiteral("--badge-icon-base-url"),
                     origin + QStringLiteral("/store/badges/")};
    if (!caFile.isEmpty())
        args << QStringLiteral("--ca-file") << caFile;
    client.start(QCoreApplication::applicationFilePath(), args);
    QElapsedTimer waited;
    waited.start();
    while (!done && client.state() != QProcess::NotRunning && waited.elapsed() < 180000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.waitForFinished(10000);
    if (client.state() != QProcess::NotRunning)
        client.kill();
    client.waitForFinished(5000);
    QCoreApplication::processEvents();
    QObject::disconnect(serverLog);
    QObject::disconnect(proxyLog);
    if (!done)
        std::fprintf(stderr, "the measuring client did not finish\n");
    return figures;
}

bool readFirstLine(QProcess &process, const QRegularExpression &pattern, QRegularExpressionMatch *match)
{
    QByteArray first;
    while (!first.contains('\n') && process.waitForReadyRead(20000))
        first += process.readLine();
    *match = pattern.match(QString::fromUtf8(first));
    return match->hasMatch();
}

int drive(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rttOption(QStringLiteral("rtt-ms"), QStringLiteral("Round trip of the proxy."),
                                       QStringLiteral("ms"), QStringLiteral("150"));
    const QCommandLineOption plainOption(QStringLiteral("plain"), QStringLiteral("HTTP instead of HTTPS."));
    parser.addOptions({rttOption, plainOption});
    parser.process(app);
    const int rtt = parser.value(rttOption).toInt();
    const bool tls = !parser.isSet(plainOption);

    QTemporaryDir dir;
    QProcess server;
    QStringList serverArgs{QStringLiteral("--port"),          QStringLiteral("0"),
                           QStringLiteral("--api-key"),       kApiKey,
                           QStringLiteral("--sessions-file"), dir.filePath(QStringLiteral("sessions.json"))};
    if (tls)
        serverArgs << QStringLiteral("--tls");
    server.start(QStringLiteral(LUMORA_DEMO_SERVER), serverArgs);
    QRegularExpressionMatch match;
    if (!server.waitForStarted()
        || !readFirstLine(server, QRegularExpression(QStringLiteral("listening on https?://127\\.0\\.0\\.1:(\\d+)/")),
                          &match)) {
        std::fprintf(stderr, "the demo server did not start\n");
        return 1;
    }
    const QString serverPort = match.captured(1);
    const QString scheme = tls ? QStringLiteral("https") : QStringLiteral("http");
    const QString caFile = tls ? dir.filePath(QStringLiteral("demo-tls-certificate.pem")) : QString();
    const auto origin = [&](const QString &port) { return QStringLiteral("%1://127.0.0.1:%2").arg(scheme, port); };
    const QString token = signIn(origin(serverPort) + QStringLiteral("/api/development/"), caFile);
    if (token.isEmpty()) {
        std::fprintf(stderr, "could not sign in to the demo server\n");
        return 1;
    }
    server.readAllStandardError();

    // Loopback: each step's own time.
    const QList<Figures> loopback = runClientOnce(origin(serverPort) + QStringLiteral("/api/development/"),
                                                  origin(serverPort), caFile, token, server, nullptr, QTemporaryDir());
    // Through the delay proxy.
    QProcess proxy;
    proxy.start(QStringLiteral(LUMORA_DELAY_PROXY),
                {QStringLiteral("--upstream"), serverPort, QStringLiteral("--rtt-ms"), QString::number(rtt),
                 QStringLiteral("--max-seconds"), QStringLiteral("300")});
    if (!proxy.waitForStarted()
        || !readFirstLine(proxy, QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")), &match)) {
        std::fprintf(stderr, "the delay proxy did not start\n");
        return 1;
    }
    const QString proxyPort = match.captured(1);
    // Pictures and media stay on loopback (they use connections of their
    // own): the proxy sees the API's traffic alone.
    QTemporaryDir home;
    const QList<Figures> slow = runClientOnce(origin(proxyPort) + QStringLiteral("/api/development/"),
                                              origin(serverPort), caFile, token, server, &proxy, home);
    proxy.terminate();
    proxy.waitForFinished(5000);
    server.terminate();
    server.waitForFinished(5000);
    // The same student again, with the server out of reach: the same address,
    // where nothing listens now (connections refused at once).
    const QList<Figures> cached = runClientOnce(origin(proxyPort) + QStringLiteral("/api/development/"),
                                                origin(proxyPort), caFile, token, server, nullptr, home);

    std::printf("bench-network: the demo server over %s through the delay proxy at %d ms round trip\n",
                tls ? "HTTPS" : "HTTP", rtt);
    std::printf("%-50s %9s %9s %6s %9s %6s %8s %5s %10s %8s\n", "step", "loopback", "proxied", "rounds", "floor",
                "ratio", "requests", "conns", "TLS full/resumed", "target");
    int connections = 0;
    bool allMet = true;
    for (qsizetype i = 0; i < qsizetype(std::size(kSteps)); ++i) {
        const Figures &l = loopback.at(i), &s = slow.at(i);
        const double floorMs = kSteps[i].rounds * rtt + l.ms;
        const double ratio = s.ms / floorMs;
        connections += s.connections;
        const bool counted = i > 0; // after the first connection
        const bool met = s.ms >= 0 && ratio <= 1.2;
        allMet &= !counted || met;
        std::printf("%-50s %7.1f ms %7.1f ms %6d %6.1f ms %6.2f %8d %5d %7d/%-8d %8s\n", kSteps[i].name, l.ms, s.ms,
                    kSteps[i].rounds, floorMs, ratio, s.requests, s.connections, s.fullHandshakes, s.resumedHandshakes,
                    counted ? (met ? "met" : "MISSED") : "-");
    }
    std::printf("\nthe same with the server unreachable, from what the run above kept (target: shown within 100 ms "
                "of the action)\n");
    bool cachedMet = true;
    for (qsizetype i = 0; i < qsizetype(std::size(kSteps)); ++i) {
        if (i == 4) {
            std::printf("%-50s %12s\n", kSteps[i].name, "needs the server");
            continue;
        }
        const double ms = cached.at(i).ms;
        const bool counted = i > 0; // the start includes the process's own
        const bool met = ms >= 0 && ms <= 100;
        cachedMet &= !counted || met;
        std::printf("%-50s %9.1f ms %8s\n", kSteps[i].name, ms, counted ? (met ? "met" : "MISSED") : "-");
    }
    std::printf("connections for the whole run: %d (target <= 6: %s); steps after the first connection within 1.2 x "
                "floor: %s; from cache within 100 ms: %s\n",
                connections, connections <= 6 ? "met" : "MISSED", allMet ? "met" : "MISSED",
                cachedMet ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--measure") == 0)
            return measure(argc, argv);
    return drive(argc, argv);
}
