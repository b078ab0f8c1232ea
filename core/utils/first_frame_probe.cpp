// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/first_frame_probe.h"

#include "core/utils/process_memory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

namespace lumora {

namespace {

// The variable is read once, at the first call; set but empty counts as off.
bool enabled()
{
    static const bool on = !qEnvironmentVariableIsEmpty("LUMORA_BENCH_FIRST_FRAME");
    return on;
}

// Which part of the program a mapping belongs to.
QByteArray groupOf(const QByteArray &path)
{
    if (path.isEmpty() || path == "[heap]")
        return "anonymous"; // malloc, the QML engine's heap, images, glyph caches, GL buffers
    if (path.startsWith("[stack") || path == "[vvar]" || path == "[vdso]" || path == "[vsyscall]")
        return "kernel-and-stacks";
    const QByteArray file = path.mid(path.lastIndexOf('/') + 1);
    // The first match wins, so the order matters: a libQt6 file below /plugins/ counts as a Qt
    // library, and the driver names must come before the general ".so" test.
    if (file.startsWith("libQt6"))
        return "qt-libraries";
    if (file.startsWith("libLLVM") || file.contains("_dri") || file.startsWith("libgallium")
        || file.startsWith("libGL") || file.startsWith("libEGL") || file.startsWith("libglapi")
        || file.startsWith("libdrm"))
        return "gl-driver";
    if (path.contains("/qml/") || path.contains("/plugins/"))
        return "qt-plugins";
    if (file.contains(".so"))
        return file.startsWith("libclient-") || file.startsWith("liblumora") ? "lumora-libraries" : "other-libraries";
    if (file.endsWith(".ttf") || file.endsWith(".otf") || file.endsWith(".pfb") || path.contains("fontconfig"))
        return "fonts";
    return "other-files"; // the program itself, locale archive, caches
}

void printMemory()
{
    // The map sorts its keys, so the groups come out in alphabetical order in every run. A group
    // seen for the first time starts at 0.
    QMap<QByteArray, long> groups;
    for (const Mapping &mapping : residentMappings())
        groups[groupOf(mapping.path)] += mapping.rssKb;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        std::printf("rss-%s-kb: %ld\n", it.key().constData(), it.value());
    std::printf("malloc-in-use-kb: %ld\n", mallocInUseKb());
}

} // namespace

void benchMark(const char *name)
{
    if (!enabled())
        return;
    std::printf("mark-%s-epoch-ms: %lld\n", name, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    // Output to a pipe or file is buffered; flushing makes the mark visible at once, even if the
    // program ends abruptly later.
    std::fflush(stdout);
}

void probeFirstFrame(QQuickWindow *window)
{
    if (!enabled())
        return;
    // A frame already being drawn (the launch content's) does not count:
    // only one whose scene was taken after this call, on the render thread.
    struct Probe {
        // Both handlers run directly on the thread that emits the signal, which can be the render
        // thread, hence the atomics.
        std::atomic<bool> synced = false;
        std::atomic<bool> done = false;
    };
    // Shared by the two handlers, whose connections outlive this function.
    auto probe = std::make_shared<Probe>();
    // A queued connection would set the flag only when the main thread got to it, perhaps after
    // the frame was swapped.
    QObject::connect(window, &QQuickWindow::afterSynchronizing, qApp, [probe] { probe->synced = true; },
                     Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [probe] {
        // The order counts: a swap before the first synchronisation returns without touching
        // `done`. After that, exchange lets exactly one frame through.
        if (!probe->synced || probe->done.exchange(true))
            return;
        // Time and peak are taken here, before the hand-over, so neither the wait for the main
        // thread nor the memory report below is counted in them.
        const long long drawnAt = QDateTime::currentMSecsSinceEpoch();
        const long peakKb = statusKb("VmHWM");
        // Printing and leaving the event loop happen on the application's thread, not in the
        // middle of the render thread's work.
        QMetaObject::invokeMethod(qApp, [drawnAt, peakKb] {
            std::printf("first-frame-epoch-ms: %lld\npeak-rss-kb: %ld\n", drawnAt, peakKb);
            printMemory();
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    // An idle window draws nothing by itself; without this request the probe could wait forever.
    window->update();
}

} // namespace lumora
