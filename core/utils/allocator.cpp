// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/allocator.h"

#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumora {

namespace {

std::mutex mappingLock;
int mappingUsers = 0;

} // namespace

void shareAllocatorArenas()
{
#if defined(__GLIBC__)
    // glibc gives threads arenas of their own, up to eight per core, and
    // keeps what they freed. Every video player starts a dozen threads, so
    // each lesson switched to left tens of megabytes behind; two arenas
    // cost no measurable time here.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void returnFreedMemoryWhenIdle(QQuickWindow *window)
{
    // Scrolling a long list of cards frees pictures and render buffers in
    // between long-lived blocks; glibc keeps those holes. Once the window
    // has drawn nothing for two seconds, give them back.
    auto *idle = new QTimer(window);
    idle->setSingleShot(true);
    idle->setInterval(2000);
    QObject::connect(window, &QQuickWindow::frameSwapped, idle, qOverload<>(&QTimer::start));
    QObject::connect(idle, &QTimer::timeout, [] { returnFreedMemory(); });
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// While a video player lives, decoded frames and stream buffers get pages of
// their own. Otherwise glibc raises the mapping bound to the largest block
// freed so far and carves frames from the heap, where the small blocks
// allocated meanwhile pin them: 50 lesson switches left 22 MiB behind, with
// this 2 MiB. Without a player the bound is high again: mapping and
// unmapping every picture buffer cost a scrolling list of cards a fifth more
// CPU per frame.
void beginMappingLargeBlocks()
{
    std::lock_guard guard(mappingLock);
#if defined(__GLIBC__)
    if (mappingUsers == 0)
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    ++mappingUsers;
}

void endMappingLargeBlocks()
{
    std::lock_guard guard(mappingLock);
    if (mappingUsers == 0)
        return;
    --mappingUsers;
#if defined(__GLIBC__)
    if (mappingUsers == 0)
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // glibc's own ceiling for it
#endif
}

} // namespace lumora
