// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

struct mpv_handle;

namespace lumora::player {

// One libmpv handle, shared by the player (UI thread) and its renderer
// (render thread). mpv's callbacks arrive on mpv's threads and are only
// ever queued to the Qt objects registered here. The last owner to let go
// destroys the handle on a worker thread, since mpv_terminate_destroy waits
// for mpv's own threads; the renderer frees its render context before it
// lets go, so that always happens first.
class MpvCore
{
public:
    // A handle, not yet initialised; null when libmpv cannot make one.
    static std::shared_ptr<MpvCore> create();
    ~MpvCore();

    mpv_handle *handle() const { return m_handle; }

    // `onEvents()` of `events` is invoked (queued) when mpv has events.
    void setEventTarget(QObject *events);
    // The video surface that draws the frames.
    void setFrameTarget(QObject *surface);
    // From the render thread: mpv has a new frame (queues `update()`), a
    // frame of the stream was drawn (queues `onFrameDrawn()`).
    void frameReady();
    void frameDrawn();
    // From the render thread: the render context exists, so the stream can
    // open (mpv gives up the video output when it has none); queues
    // `onRenderReady()` of the event target.
    void renderReady();

    // Teardowns still running on worker threads.
    static int pendingTeardowns();
    // Runs `open` on the UI thread once no teardown is running (or after
    // `maxWaitMs` at most), unless `context` is gone by then. libmpv routes
    // the stream reader's log only to the oldest live handle and falls back
    // to stderr while it goes away, so a player opened during a teardown
    // would lose the reason of a refused stream.
    static void whenIdle(QObject *context, std::function<void()> open, int maxWaitMs = 2000);

private:
    explicit MpvCore(mpv_handle *handle);
    static void wakeup(void *core);

    mpv_handle *m_handle;
    std::mutex m_lock; // guards the two targets against mpv's threads
    QObject *m_events = nullptr;
    QObject *m_surface = nullptr;
};

} // namespace lumora::player
