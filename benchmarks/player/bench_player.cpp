// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson player in a window as the course screen holds it, on the
// OpenGL scene graph: time from creating a player to its first drawn video
// frame, CPU while playing, resident memory after switching lessons, and
// the time the UI thread spends disposing a player. Prints "key: value"
// lines for benchmarks/player/bench_player.py.
// Usage: bench-player SITE_URL STREAM_URL [STREAM_URL...]

#include "core/app_config.h"
#include "core/localization.h"
#include "core/main.h"
#include "core/utils/allocator.h"
#include "core/utils/process_memory.h"
#include "hls_player.h"
#include "mpv_core.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace lumora;

namespace {

// With BENCH_SMAPS_DIR set, keeps the process's mappings at a measuring
// point, to see which of them grew.
void keepMappings(const char *name)
{
    const QString dir = qEnvironmentVariable("BENCH_SMAPS_DIR");
    if (dir.isEmpty())
        return;
    // Read, not copied: /proc files report no size.
    QFile source(QStringLiteral("/proc/self/smaps"));
    QFile target(dir + u'/' + QLatin1String(name));
    if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly))
        target.write(source.readAll());
}

long rssKb()
{
    return statusKb("VmRSS");
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Sleeps in the event loop between checks: a loop that spins on
// processEvents would burn a core and count it as the player's CPU.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    shareAllocatorArenas(); // as lumora does
    prepareWindowSurfaces(); // as lumora does
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench-player SITE_URL STREAM_URL [STREAM_URL...]\n");
        return 2;
    }
    AppConfig config;
    config.siteUrl = args.at(0);
    AppConfig::setCurrent(config);
    Localization::instance().init();
    const QStringList streams = args.mid(1);
    const int cpuSeconds = qEnvironmentVariableIntValue("CPU_SECONDS") ? qEnvironmentVariableIntValue("CPU_SECONDS") : 30;
    const int switches = qEnvironmentVariableIsSet("SWITCHES") ? qEnvironmentVariableIntValue("SWITCHES") : 50;

    QQmlApplicationEngine engine;
    prepareEngine(engine);
    engine.loadData(R"(
import QtQuick
import QtQuick.Window
Window { width: 960; height: 540; visible: true; color: "black" }
)");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Lumora.Player\nHlsVideoPlayer { anchors.fill: parent }", QUrl());
    waitFor([window] { return window->isExposed(); }, 10000);
    pause(500);

    bool swapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    QQuickItem *current = nullptr;
    QList<double> disposeMs;
    // Creates the player for `address` and waits until a frame of its
    // stream is on the screen; the time it took, or -1.
    const auto open = [&](const QString &address) {
        if (current) {
            QElapsedTimer dispose;
            dispose.start();
            delete current;
            disposeMs << dispose.nsecsElapsed() / 1e6;
        }
        QElapsedTimer timer;
        timer.start();
        current = qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext()));
        current->setProperty("address", address);
        current->setParentItem(window->contentItem());
        component.completeCreate();
        auto *player = current->findChild<player::HlsPlayer *>(QStringLiteral("hlsPlayer"));
        if (!waitFor([player] { return player->frameShown() || player->status() == player::HlsPlayer::Failed; }, 30000)
            || player->status() == player::HlsPlayer::Failed)
            return -1.0;
        swapped = false;
        waitFor([&swapped] { return swapped; }, 5000);
        return timer.nsecsElapsed() / 1e6;
    };

    const double firstFrame = open(streams.first());
    if (firstFrame < 0) {
        std::fprintf(stderr, "the first lesson did not play\n");
        return 1;
    }
    std::printf("first-frame-ms: %.1f\n", firstFrame);
    pause(3000);
    std::printf("rss-after-first-kb: %ld\n", rssKb());
    keepMappings("after-first");
    std::fflush(stdout);

    int framesDrawn = 0;
    const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&framesDrawn] { ++framesDrawn; });
    const double cpuStart = cpuMs();
    pause(cpuSeconds * 1000);
    std::printf("cpu-ms: %.1f\n", cpuMs() - cpuStart);
    QObject::disconnect(counting);
    std::printf("window-frames-per-second: %.1f\n", framesDrawn / double(cpuSeconds));
    std::printf("cpu-seconds: %d\n", cpuSeconds);
    std::fflush(stdout);

    QList<double> frames;
    for (int i = 1; i <= switches; ++i) {
        const double ms = open(streams.at(i % streams.size()));
        if (ms < 0) {
            std::fprintf(stderr, "lesson %d did not play\n", i);
            return 1;
        }
        frames << ms;
    }
    waitFor([] { return player::MpvCore::pendingTeardowns() == 0; }, 30000);
    pause(3000);
    std::printf("rss-after-switches-kb: %ld\n", rssKb());
    keepMappings("after-switches");
    std::printf("switches: %d\n", switches);
    std::sort(frames.begin(), frames.end());
    std::sort(disposeMs.begin(), disposeMs.end());
    if (!frames.isEmpty())
        std::printf("switch-first-frame-median-ms: %.1f\n", frames.at(frames.size() / 2));
    if (!disposeMs.isEmpty())
        std::printf("dispose-median-ms: %.2f\ndispose-max-ms: %.2f\n", disposeMs.at(disposeMs.size() / 2),
                    disposeMs.last());
    delete current;
    waitFor([] { return player::MpvCore::pendingTeardowns() == 0; }, 30000);
    return 0;
}
