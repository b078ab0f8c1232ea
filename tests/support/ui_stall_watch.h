// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace lumora::test {

// Whether the event loop keeps turning: a timer ticks every few
// milliseconds, and the longest time between two ticks is kept, both as it
// passed on the clock and as the thread's own CPU time (which a machine
// busy with other work does not stretch).
class UiStallWatch
{
public:
    explicit UiStallWatch(int intervalMs = 5)
    {
        m_timer.setInterval(intervalMs);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_longestMs = m_longestCpuMs = 0;
        m_clock.start();
        m_lastMs = 0;
        m_lastCpuMs = threadCpuMs();
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double longestMs() const { return m_longestMs; }
    double longestCpuMs() const { return m_longestCpuMs; }
    double elapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

    static double threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

private:
    void tick()
    {
        const double now = elapsedMs(), cpu = threadCpuMs();
        m_longestMs = std::max(m_longestMs, now - m_lastMs);
        m_longestCpuMs = std::max(m_longestCpuMs, cpu - m_lastCpuMs);
        m_lastMs = now;
        m_lastCpuMs = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_lastMs = 0, m_lastCpuMs = 0, m_longestMs = 0, m_longestCpuMs = 0;
};

} // namespace lumora::test
