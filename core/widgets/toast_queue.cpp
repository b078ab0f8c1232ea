// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/widgets/toast_queue.h"

#include "core/widgets/announcer.h"

#include <QJSEngine>

namespace lumora {

// Runs the toasts as a state machine on one single-shot timer. show() appends to m_waiting,
// enterNext() moves the first waiting toast into m_current, and each timeout calls advance(),
// which picks the next phase and its duration. Busy phases are entered through setPhase(), which
// restarts the timer and emits changed(); only advance() and reset() return to Idle, and both stop
// the timer.
ToastQueue &ToastQueue::instance()
{
    static ToastQueue queue{Token{}};
    return queue;
}

ToastQueue *ToastQueue::create(QQmlEngine *, QJSEngine *)
{
    // The queue is a static C++ object, so the QML engine must not delete it as garbage.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ToastQueue::ToastQueue(Token)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastQueue::advance);
}

QColor ToastQueue::backgroundOf(Kind kind)
{
    QColor color = kind == SuccessToast ? QColor::fromRgba(0xFF4CAF50) : QColor::fromRgba(0xFFF44336);
    color.setAlphaF(kind == SuccessToast ? 0.8f : 0.9f);
    return color;
}

void ToastQueue::show(Kind kind, const QString &message)
{
    m_waiting.append({m_nextId++, kind, message});
    if (m_phase == Idle)
        enterNext();
    else
        emit changed();
}

void ToastQueue::scheduleDismissal()
{
    // The ids are collected now and dismissed later, so a toast queued in between is not in the
    // list.
    QList<quint64> ids;
    if (isShowing())
        ids.append(m_current.id);
    for (const Toast &toast : std::as_const(m_waiting))
        ids.append(toast.id);
    if (ids.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this, ids] { dismissIds(ids); }, Qt::QueuedConnection);
}

void ToastQueue::dismissIds(const QList<quint64> &ids)
{
    const qsizetype before = m_waiting.size();
    m_waiting.removeIf([&ids](const Toast &toast) { return ids.contains(toast.id); });
    // A toast already leaving is left to finish. setPhase() emits changed(), which also reports
    // any waiting toasts removed above.
    if ((m_phase == Entering || m_phase == Shown) && ids.contains(m_current.id))
        setPhase(Leaving, m_timing.leaveMs);
    else if (m_waiting.size() != before)
        emit changed();
}

void ToastQueue::dismiss()
{
    if (m_phase == Entering || m_phase == Shown)
        setPhase(Leaving, m_timing.leaveMs);
}

void ToastQueue::advance()
{
    switch (m_phase) {
    case Idle: break;
    case Entering: setPhase(Shown, m_timing.showMs); break;
    case Shown: setPhase(Leaving, m_timing.leaveMs); break;
    case Leaving:
        // advance() can be called by hand while the timer runs; a leftover timeout would end the
        // next toast's phase early.
        m_timer.stop();
        m_phase = Idle;
        m_current = {};
        if (!m_waiting.isEmpty())
            enterNext();
        else
            emit changed();
        break;
    }
}

void ToastQueue::enterNext()
{
    // Callers make sure that m_waiting is not empty.
    m_current = m_waiting.takeFirst();
    setPhase(Entering, m_timing.enterMs);
    Announcer::instance().say(m_current.message);
}

void ToastQueue::setPhase(Phase phase, int durationMs)
{
    m_phase = phase;
    m_timer.start(durationMs);
    emit changed();
}

QStringList ToastQueue::waitingMessages() const
{
    QStringList messages;
    for (const Toast &toast : m_waiting)
        messages.append(toast.message);
    return messages;
}

void ToastQueue::setTiming(const Timing &timing)
{
    m_timing = timing;
    emit timingChanged();
}

void ToastQueue::reset()
{
    m_timer.stop();
    m_waiting.clear();
    m_current = {};
    m_phase = Idle;
    m_timing = {};
    emit timingChanged();
    emit changed();
}

} // namespace lumora
