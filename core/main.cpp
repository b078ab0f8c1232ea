// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/main.h"

#include "core/app.h"
#include "core/di/dependency_injection.h"
#include "core/localization.h"
#include "core/platform/media_playback.h"
#include "core/routes/navigator.h"
#include "core/service_registry.h"
#include "core/services/hive_services.h"
#include "core/utils/allocator.h"
#include "core/utils/first_frame_probe.h"
#include "core/utils/logging.h"
#include "core/widgets/cached_image_network.h"
#include "core/widgets/standalone_images.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QPromise>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtDebug>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <clocale>

Q_IMPORT_QML_PLUGIN(Lumora_WidgetsPlugin)

using namespace std::chrono_literals;

namespace lumora {

void loadFonts()
{
    const QDir fonts(QStringLiteral(":/Lumora/assets/fonts"));
    bool any = false;
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}))
        any |= QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0;
    if (!any)
        qCInfo(lcStartup) << "Cairo typeface not bundled; using the system font";
    QFont font(QStringLiteral("Cairo"));
    font.setStyleStrategy(QFont::PreferAntialias);
    QGuiApplication::setFont(font);
}

void prepareEngine(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Modules loaded at run time (the video player), found beside the
    // program: qml/ in the build tree, the library folder once installed.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString &relative : {QStringLiteral("../qml"), QStringLiteral("../" LUMORA_QML_INSTALL_DIR)}) {
        if (program.exists(relative))
            engine.addImportPath(QDir::cleanPath(program.filePath(relative)));
    }
    CachedImageNetwork::install(engine);
    StandaloneImages::install(engine);
}

void prepareWindowSurfaces()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // A 2D scene needs neither buffer: opaque items are then drawn back to
    // front like the rest, and upright clips use the scissor. Without them
    // Mesa's software renderer draws plain textured rectangles (the video
    // picture among them) on its fast path, and clears half the memory per
    // frame. Qt reads both settings once, when the first window is made.
    qputenv("QSG_NO_DEPTH_BUFFER", "1");
    qputenv("QSG_NO_STENCIL_BUFFER", "1");
}

namespace {

// Runs callbacks after the next frame of `window` has been drawn.
void installFrameScheduler(QQuickWindow *window)
{
    // One permanent connection: frameSwapped may be emitted again before a
    // queued call runs, so nothing here is torn down per frame.
    auto pending = std::make_shared<QList<std::function<void()>>>();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [pending] {
        const auto run = std::exchange(*pending, {});
        for (const auto &callback : run)
            callback();
    }, Qt::QueuedConnection);
    QPointer<QQuickWindow> guard(window);
    ServiceRegistry::instance().setFrameScheduler([guard, pending](std::function<void()> run) {
        if (!guard) {
            QMetaObject::invokeMethod(qApp, std::move(run), Qt::QueuedConnection);
            return;
        }
        pending->append(std::move(run));
        guard->update();
    });
}

} // namespace

// Completes once the window's next frame has been drawn (through the one
// frame scheduler: frameSwapped itself may be queued more than once).
static QCoro::Task<> frameDrawn(QQuickWindow *window)
{
    auto drawn = std::make_shared<QPromise<void>>();
    drawn->start();
    ServiceRegistry::instance().afterNextFrame(window, [drawn] { drawn->finish(); });
    co_await drawn->future();
}

// The answer only decides a diagnostic line, so start-up does not wait for
// the session bus to give it.
static QCoro::Task<> keepDisplayAwake(KeepAwake *keepAwake)
{
    QString reason;
    const bool enabled = co_await keepAwake->enable(&reason);
    if (!enabled)
        qCInfo(lcStartup).noquote() << "Cannot keep the display awake:" << reason;
}

QCoro::Task<int> startUp(QQuickWindow *window, PlatformServices services, App **appOut)
{
    // The display is kept awake for the run, asked once the first frame is
    // drawn (below): connecting to the session bus may start one, and the
    // first frame does not wait for that.
    KeepAwake::setCurrent(services.keepAwake);
    // Localization: the saved choice, if any.
    Localization::instance().init();
    // Title and minimum size.
    window->setTitle(QStringLiteral("منصة لومورا"));
    window->setMinimumSize(QSize(950, 750));
    // Media playback: libmpv refuses to start unless numbers are
    // formatted the C way. Whether its libraries are present is checked once
    // the first frame is drawn (below).
    std::setlocale(LC_NUMERIC, "C");
    // A non-empty window size, for the design units.
    while (window->width() <= 0 || window->height() <= 0)
        co_await QCoro::sleepFor(10ms);
    // The settings store lives in the application's private data folder
    // (it may hold the session token). One found among the student's
    // documents is moved from there once.
    const QString storeDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The registry.
    installFrameScheduler(window);
    returnFreedMemoryWhenIdle(window);
    co_await DependencyInjection::init(services.connectivity, storeDir, DependencyInjection::defaultCredentialStore(),
                                       documentsDir);
    benchMark("registry-filled");
    // The root; the launch content goes once its first frame is drawn.
    *appOut = new App(services.deepLinks, window);
    window->setProperty("rootReady", true);
    benchMark("root-loaded");
    probeFirstFrame(window);
    // The media check takes a few hundred milliseconds: it runs beside the
    // start gate's wait, not before the first frame, and missing components
    // still end the run.
    co_await frameDrawn(window);
    if (services.keepAwake)
        keepDisplayAwake(services.keepAwake);
    QString mediaError;
    const bool mediaReady = services.mediaCheck ? co_await services.mediaCheck->check(&mediaError)
                                                : probeMediaPlayback(&mediaError);
    if (!mediaReady) {
        qCCritical(lcStartup).noquote() << "Required media components are missing:" << mediaError;
        co_return 1;
    }
    co_return 0;
}

void finishBeforeExit()
{
    // Quitting right after signing out must not leave the token in the
    // keyring for the next start.
    if (ServiceRegistry::instance().isRegistered<HiveServices>())
        ServiceRegistry::instance().find<HiveServices>()->finishPendingWrites(10000);
}

int runClient(QGuiApplication &app, const AppConfig &config, const PlatformServices &services)
{
    AppConfig::setCurrent(config);
    // The logo of the launch content and the start gate, decoded meanwhile.
    StandaloneImages::preload(QStringLiteral("assets/images/app_logo.png"));
    loadFonts();
    benchMark("fonts-loaded");

    QQmlApplicationEngine engine;
    prepareEngine(engine);
    benchMark("engine-made");
    engine.load(QUrl(QStringLiteral("qrc:/Lumora/core/Main.qml")));
    benchMark("window-loaded");
    auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        qCCritical(lcStartup) << "The main window could not be created";
        return 1;
    }

    App *root = nullptr;
    int exitCode = 0;
    QCoro::connect(startUp(window, services, &root), &app, [&app, &exitCode](int code) {
        if (code != 0) {
            exitCode = code;
            app.exit(code);
        }
    });
    const int rc = app.exec();
    finishBeforeExit();
    delete root;
    return exitCode ? exitCode : rc;
}

} // namespace lumora
