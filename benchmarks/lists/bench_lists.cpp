// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Long lists benchmark (run under Xvfb; see benchmarks/lists/CMakeLists.txt).
//
// 1. Starts lumora-demo-server --large (200 purchases, 1,000 notifications),
//    fills the registry the way start-up does and signs in with its token.
// 2. Shows the shell on its home page, then opens the notifications page
//    and times from the click to the first frame that shows its entries;
//    the same for the courses grid (my courses) opened over it.
// 3. Scrolls each from top to bottom, a fixed distance per frame, and
//    compares the frame times with a ListView / GridView of plain text rows
//    of the same count and the same scrolled distance in frames.
//
// Prints medians and 95th percentiles with the targets. Options: --step PX;
// --only notifications|grid measures one of the two; --screenshot FILE
// saves the courses grid as first shown (to compare how the cards look).

#include "benchmarks/demo_window.h"
#include "core/app_config.h"
#include "core/di/dependency_injection.h"
#include "core/localization.h"
#include "core/main.h"
#include "core/utils/allocator.h"
#include "core/routes/pages.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/design_units.h"
#include "desktop/features/home/d_home_controller.h"
#include "desktop/features/home/d_nav_controller.h"
#include "host/linux_connectivity.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

using namespace lumora;
using namespace lumora::bench;

namespace {

// The window's own items beside the page.
const char *const windowBody = R"(
    readonly property DHomeController home: Controllers.dHomeController()
    // The yardsticks: the same models, one line of plain text per row.
    Component {
        id: plainList
        ListView {
            objectName: "plainList"
            model: root.home.notifications
            delegate: Text {
                required property var notification
                width: ListView.view.width
                height: 40
                text: notification.title
                font.pixelSize: 16
            }
        }
    }
    Component {
        id: plainGrid
        GridView {
            objectName: "plainGrid"
            model: root.home.purchasedCourses
            cellWidth: width / 4
            cellHeight: 120
            delegate: Text {
                required property string title
                width: GridView.view.cellWidth
                height: 40
                text: title
                font.pixelSize: 16
            }
        }
    }
    property int yardstick: 0 // 1: list, 2: grid
    Loader {
        objectName: "plainLoader"
        anchors.fill: parent
        active: root.yardstick > 0
        sourceComponent: root.yardstick === 1 ? plainList : plainGrid
    }
)";

QString signIn(const QString &api, const QString &key)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(api + QStringLiteral("login")));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("x-api-key", key.toUtf8());
    QNetworkReply *reply =
        network.post(request, R"({"username":"791234567","password":"Amman@2024","country_code":"962"})");
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(20000);
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("token")).toString();
}

// From `open()` to the first frame in which `name` is visible with at least
// one delegate drawn: the time a student waits for the page.
double timeToShown(QQuickWindow *window, const QString &name, const std::function<void()> &open)
{
    QElapsedTimer clock;
    double shownMs = -1;
    auto shows = [&] {
        QQuickItem *view = findItem(window->contentItem(), name);
        if (!view || !view->isVisible() || view->property("count").toInt() == 0)
            return false;
        auto *content = view->property("contentItem").value<QQuickItem *>();
        return content && !content->childItems().isEmpty();
    };
    auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (shownMs < 0 && shows())
            shownMs = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    open();
    window->update();
    waitOrFail([&] { return shownMs >= 0; }, 30000, "the page to show");
    QObject::disconnect(swapped);
    return shownMs;
}

QQuickItem *showYardstick(QQuickWindow *window, int which, const QString &name)
{
    window->setProperty("page", QUrl());
    window->setProperty("yardstick", which);
    QQuickItem *view = nullptr;
    waitOrFail([&] { return (view = findItem(window->contentItem(), name)) != nullptr; }, 30000, "the plain list");
    QTest::qWait(500);
    return view;
}

qreal contentHeight(QQuickItem *view)
{
    return std::max<qreal>(1, view->property("contentHeight").toReal() - view->height());
}

} // namespace

int main(int argc, char **argv)
{
    shareAllocatorArenas(); // as lumora does
    qputenv("QSG_RENDER_LOOP", "basic"); // frames on this thread, timed end to end
    prepareWindowSurfaces(); // as lumora does
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption stepOption(QStringLiteral("step"), QStringLiteral("Pixels scrolled per frame."),
                                        QStringLiteral("px"), QStringLiteral("40"));
    const QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("notifications or grid."),
                                        QStringLiteral("list"));
    const QCommandLineOption shotOption(
        QStringLiteral("screenshot"), QStringLiteral("Saves the courses grid as first shown."), QStringLiteral("file"));
    parser.addOptions({stepOption, onlyOption, shotOption});
    parser.process(app);
    const qreal step = parser.value(stepOption).toDouble();
    const QString only = parser.value(onlyOption);
    const bool notificationsToo = only.isEmpty() || only == QLatin1String("notifications");
    const bool gridToo = only.isEmpty() || only == QLatin1String("grid");

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);

    // 1. The demo server with the large data set, and a session.
    const QString key = QStringLiteral("bench-lists-key");
    QProcess server;
    startDemoServerOrFail(server, key, {QStringLiteral("--large")});
    const QString token = signIn(AppConfig::current().apiBaseUrl, key);
    if (token.isEmpty()) {
        std::fprintf(stderr, "could not sign in to the demo server\n");
        return 1;
    }
    prepareClient();

    LinuxConnectivity connectivity;
    QCoro::waitFor(DependencyInjection::init(&connectivity, home.path() + QStringLiteral("/store"), nullptr));
    auto &registry = ServiceRegistry::instance();
    QCoro::waitFor(registry.find<HiveServices>()->setToken(token));
    auto *homeController = registry.find<DHomeController>();
    QCoro::waitFor(homeController->fetchPurchasedCoursesAsync());
    QCoro::waitFor(homeController->fetchNotificationsAsync());
    std::printf("held: %d purchases, %d notifications\n", homeController->purchasedCourses()->count(),
                homeController->notifications()->count());

    QQmlApplicationEngine engine;
    QQuickWindow *window = showWindowOrFail(engine, windowBody, "qrc:/bench/ListsWindow.qml");

    // 2. The shell on its home page, then the notifications page.
    window->setProperty("page", Pages::url(Pages::Shell));
    waitOrFail([&] { return findItem(window->contentItem(), QStringLiteral("homeScreen")) != nullptr; }, 30000,
               "the home page");
    QTest::qWait(1000);
    // Opens a list, counts its delegates, then scrolls it top to bottom.
    struct Measured {
        double openMs = 0;
        int delegates = 0;
        Scroll scroll;
        qreal distance = 1;
    };
    auto measure = [&](const QString &view, const QString &delegate, const std::function<void()> &open,
                       const std::function<void()> &shown) {
        Measured m;
        m.openMs = timeToShown(window, view, open);
        QTest::qWait(500);
        QQuickItem *list = findItem(window->contentItem(), view);
        QList<QQuickItem *> built;
        findItems(window->contentItem(), delegate, built);
        m.delegates = int(built.size());
        shown();
        m.scroll = flick(window, list, step);
        m.distance = contentHeight(list);
        return m;
    };
    Measured notes, courses;
    Scroll plainListScroll, plainGridScroll;
    if (notificationsToo)
        notes = measure(
            QStringLiteral("notificationsList"), QStringLiteral("notificationWidget"),
            [&] { registry.find<DNavController>()->selectItem(1); }, [] {});
    if (gridToo)
        courses = measure(
            QStringLiteral("courseGrid"), QStringLiteral("dPurchasedCourseWidget"),
            [&] { window->setProperty("page", Pages::url(Pages::MyCourses)); },
            [&] {
                if (parser.isSet(shotOption)) {
                    QTest::qWait(2000); // the pictures
                    window->grabWindow().save(parser.value(shotOption));
                }
            });

    // 3. The yardsticks, scrolled in as many frames.
    if (notificationsToo) {
        QQuickItem *plainList = showYardstick(window, 1, QStringLiteral("plainList"));
        plainListScroll = flick(window, plainList, step * contentHeight(plainList) / notes.distance);
    }
    if (gridToo) {
        QQuickItem *plainGrid = showYardstick(window, 2, QStringLiteral("plainGrid"));
        plainGridScroll = flick(window, plainGrid, step * contentHeight(plainGrid) / courses.distance);
    }

    std::printf("opening (click to the first frame that shows it; target < 200 ms)\n");
    if (notificationsToo)
        std::printf("  notifications page           %7.1f ms   (%d of %d entries instantiated)\n", notes.openMs,
                    notes.delegates, homeController->notifications()->count());
    if (gridToo)
        std::printf("  courses grid                 %7.1f ms   (%d of %d cards instantiated)\n", courses.openMs,
                    courses.delegates, homeController->purchasedCourses()->count());
    std::printf("scrolling, %g px per frame\n", step);
    if (notificationsToo) {
        print("  notifications", notes.scroll);
        print("  plain text list", plainListScroll);
        printRatio("  notifications/plain", notes.scroll, plainListScroll);
    }
    if (gridToo) {
        print("  courses grid", courses.scroll);
        print("  plain text grid", plainGridScroll);
        printRatio("  courses grid/plain", courses.scroll, plainGridScroll);
    }

    server.kill();
    server.waitForFinished();
    return 0;
}
