// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mpv_core.h"

#include "core/utils/allocator.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QTimer>
#include <QThreadPool>

#include <clocale>
#include <mpv/client.h>

namespace lumora::player {

namespace {

std::atomic<int> teardowns{0};

// UI thread only.
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> open;
};
QList<std::shared_ptr<Waiting>> waiting;

void openWaiting()
{
    if (teardowns.load() > 0)
        return;
    const auto ready = std::exchange(waiting, {});
    for (const auto &entry : ready)
        if (entry->context && entry->open)
            std::exchange(entry->open, {})();
}

} // namespace

std::shared_ptr<MpvCore> MpvCore::create()
{
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *handle = mpv_create();
    if (!handle)
        return nullptr;
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

MpvCore::MpvCore(mpv_handle *handle)
    : m_handle(handle)
{
    // Its frames are mapped apart, so switching lessons leaves nothing pinned.
    beginMappingLargeBlocks();
    mpv_set_wakeup_callback(m_handle, &MpvCore::wakeup, this);
}

MpvCore::~MpvCore()
{
    // After this no callback of mpv reaches us.
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    ++teardowns;
    mpv_handle *handle = m_handle;
    // The global pool is waited for when the application object goes, so a
    // teardown still running at exit finishes first.
    QThreadPool::globalInstance()->start([handle] {
        mpv_terminate_destroy(handle);
        // A player's threads leave their freed buffers (decoded frames,
        // network caches) in glibc's arenas; give them back, or every
        // lesson switched to adds its player's peak to the process for good.
        returnFreedMemory();
        endMappingLargeBlocks();
        --teardowns;
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &openWaiting, Qt::QueuedConnection);
    });
}

int MpvCore::pendingTeardowns()
{
    return teardowns.load();
}

void MpvCore::whenIdle(QObject *context, std::function<void()> open, int maxWaitMs)
{
    if (teardowns.load() == 0) {
        open();
        return;
    }
    auto entry = std::make_shared<Waiting>(Waiting{context, std::move(open)});
    waiting << entry;
    // A teardown that hangs must not keep the next lesson from playing.
    QTimer::singleShot(maxWaitMs, context, [entry] {
        waiting.removeOne(entry);
        if (entry->open)
            std::exchange(entry->open, {})();
    });
}

void MpvCore::setEventTarget(QObject *events)
{
    std::lock_guard guard(m_lock);
    m_events = events;
}

void MpvCore::setFrameTarget(QObject *surface)
{
    std::lock_guard guard(m_lock);
    m_surface = surface;
}

void MpvCore::wakeup(void *core)
{
    auto *self = static_cast<MpvCore *>(core);
    std::lock_guard guard(self->m_lock);
    if (self->m_events)
        QMetaObject::invokeMethod(self->m_events, "onEvents", Qt::QueuedConnection);
}

void MpvCore::frameReady()
{
    std::lock_guard guard(m_lock);
    if (m_surface)
        QMetaObject::invokeMethod(m_surface, "update", Qt::QueuedConnection);
}

void MpvCore::renderReady()
{
    std::lock_guard guard(m_lock);
    if (m_events)
        QMetaObject::invokeMethod(m_events, "onRenderReady", Qt::QueuedConnection);
}

void MpvCore::frameDrawn()
{
    std::lock_guard guard(m_lock);
    if (m_surface)
        QMetaObject::invokeMethod(m_surface, "onFrameDrawn", Qt::QueuedConnection);
}

} // namespace lumora::player
