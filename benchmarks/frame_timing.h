// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>

// Frame timing for the list benchmarks (run under Xvfb with the basic render
// loop, so every frame is drawn on the calling thread and timed end to end).

#include "core/utils/process_memory.h"

#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace lumora::bench {

inline long residentKb()
{
    return statusKb("VmRSS");
}

// Where the resident memory is: anonymous mappings (malloc, the JS heap,
// pictures, the software GL driver's textures), of which malloc holds
// `mallocKb` in use, and file mappings (libraries, fonts).
struct MemoryShare {
    long anonKb = 0;
    long fileKb = 0;
    long mallocKb = 0;
};

inline MemoryShare memoryShare()
{
    MemoryShare m;
    for (const Mapping &mapping : residentMappings()) {
        const QByteArray &path = mapping.path;
        const bool anonymous = path.isEmpty() || path == "[heap]" || path.startsWith("/memfd:");
        (anonymous ? m.anonKb : m.fileKb) += mapping.rssKb;
    }
    m.mallocKb = mallocInUseKb();
    return m;
}

inline void printMemoryShare(const char *name)
{
    const MemoryShare m = memoryShare();
    std::printf("  %-26s anonymous %7.1f MiB (malloc in use %7.1f)   files %7.1f MiB\n", name, m.anonKb / 1024.0,
                m.mallocKb / 1024.0, m.fileKb / 1024.0);
}

// Every visual item below `root` with that name.
inline void findItems(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
{
    if (root->objectName() == name)
        out << root;
    for (QQuickItem *child : root->childItems())
        findItems(child, name, out);
}

inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    findItems(root, name, found);
    return found.value(0);
}

inline double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype i = std::min(values.size() - 1, qsizetype(p * (values.size() - 1) + 0.5));
    return values.at(i);
}

struct Scroll {
    QList<double> frameMs;
    double cpuMsPerFrame = 0; // all threads (the GL rasterizer's too): steadier than wall time on a busy machine
    long rssKb = 0;
    long settledRssKb = 0; // once the window has been idle and freed memory went back
};

inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Waits for `ready`. A benchmark that went on without it would measure
// something else: it stops, saying what it waited for.
template <typename Ready>
void waitOrFail(Ready ready, int timeoutMs, const char *what)
{
    if (!QTest::qWaitFor(ready, timeoutMs)) {
        std::fprintf(stderr, "timed out waiting for %s\n", what);
        std::exit(1);
    }
}

inline void exposeOrFail(QWindow *window)
{
    waitOrFail([window] { return window->isExposed(); }, 10000, "the window to show");
}

// Scrolls the Flickable `list` from top to bottom, `step` pixels per frame,
// timing each frame from "after animating" to "frame swapped".
inline Scroll flick(QQuickWindow *window, QQuickItem *list, qreal step)
{
    Scroll result;
    QElapsedTimer frame;
    bool started = false;
    // Both connections capture this frame's locals: they must not outlive it.
    const auto animating = QObject::connect(window, &QQuickWindow::afterAnimating, list, [&] {
        frame.start();
        started = true;
    });
    const auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, list, [&] {
        if (started)
            result.frameMs << frame.nsecsElapsed() / 1e6;
        started = false;
    });
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    QTest::qWait(300);
    result.frameMs.clear();
    auto atEnd = [list] { return list->property("atYEnd").toBool(); };
    int frames = 0;
    const double cpuBefore = processCpuMs();
    while (!atEnd() && frames < 100000) {
        list->setProperty("contentY", list->property("contentY").toReal() + step);
        const qsizetype before = result.frameMs.size();
        window->update();
        waitOrFail([&] { return result.frameMs.size() > before; }, 1000, "a frame while scrolling");
        ++frames;
    }
    result.cpuMsPerFrame = (processCpuMs() - cpuBefore) / std::max(1, frames);
    QObject::disconnect(animating);
    QObject::disconnect(swapped);
    result.rssKb = residentKb();
    QTest::qWait(3000);
    result.settledRssKb = residentKb();
    return result;
}

inline void print(const char *name, const Scroll &s)
{
    std::printf("%-28s frames %5lld   median %6.2f ms   p95 %6.2f ms   CPU %6.2f ms/frame   RSS %7.1f MiB, "
                "%7.1f MiB idle\n",
                name, qint64(s.frameMs.size()), percentile(s.frameMs, 0.5), percentile(s.frameMs, 0.95),
                s.cpuMsPerFrame, s.rssKb / 1024.0, s.settledRssKb / 1024.0);
}

inline void printRatio(const char *name, const Scroll &real, const Scroll &plain)
{
    std::printf("%-28s median %6.2f x   p95 %6.2f x   (target <= 1.5 x)   CPU per frame %5.2f x\n", name,
                percentile(real.frameMs, 0.5) / std::max(1e-9, percentile(plain.frameMs, 0.5)),
                percentile(real.frameMs, 0.95) / std::max(1e-9, percentile(plain.frameMs, 0.95)),
                real.cpuMsPerFrame / std::max(1e-9, plain.cpuMsPerFrame));
}

} // namespace lumora::bench
