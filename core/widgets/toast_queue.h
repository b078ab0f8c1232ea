// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace lumora {

// The toast facility: transient messages shown one at a time, in the order
// requested, by the one ToastOverlay of the window.
//
// A toast goes Entering (slides in) -> Shown -> Leaving (slides out) ->
// gone; only then does the next waiting one enter, so two are never on
// screen together. Dismissing starts Leaving at once. The phase timer
// drives the phases; advance() ends the current phase now (tests use it as
// their clock).
class ToastQueue : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Toasts)
    QML_SINGLETON
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(int waiting READ waiting NOTIFY changed)
    Q_PROPERTY(int enterMs READ enterMs NOTIFY timingChanged)
    Q_PROPERTY(int leaveMs READ leaveMs NOTIFY timingChanged)
public:
    enum Phase { Idle, Entering, Shown, Leaving };
    Q_ENUM(Phase)
    enum Kind { ErrorToast, SuccessToast };
    Q_ENUM(Kind)

    struct Timing {
        int enterMs = 1000;
        int showMs = 3000;
        int leaveMs = 1000;
    };
    struct Toast {
        quint64 id = 0;
        Kind kind = ErrorToast;
        QString message;
    };

    static ToastQueue &instance();
    static ToastQueue *create(QQmlEngine *, QJSEngine *);

    // Queues a toast; it enters at once when nothing is on screen.
    void show(Kind kind, const QString &message);
    // A toast is on screen (entering, shown or leaving).
    bool isShowing() const { return m_phase != Idle; }
    // Toasts on screen plus those waiting.
    int size() const { return int(m_waiting.size()) + (isShowing() ? 1 : 0); }
    // On the next turn of the event loop, the toasts that exist now (on
    // screen and waiting) are dismissed; toasts queued after this call stay.
    void scheduleDismissal();
    // The person dismisses the toast on screen.
    Q_INVOKABLE void dismiss();
    // Ends the current phase now.
    void advance();

    Phase phase() const { return m_phase; }
    Kind kind() const { return m_current.kind; }
    QString message() const { return m_current.message; }
    QColor background() const { return backgroundOf(m_current.kind); }
    int waiting() const { return int(m_waiting.size()); }
    QStringList waitingMessages() const;
    static QColor backgroundOf(Kind kind);

    Timing timing() const { return m_timing; }
    void setTiming(const Timing &timing);
    int enterMs() const { return m_timing.enterMs; }
    int leaveMs() const { return m_timing.leaveMs; }

    // Tests only: nothing on screen, nothing waiting, default timing.
    void reset();

signals:
    void changed();
    void timingChanged();

private:
    struct Token {};
public:
    explicit ToastQueue(Token);
private:
    void dismissIds(const QList<quint64> &ids);
    void enterNext();
    void setPhase(Phase phase, int durationMs);

    Timing m_timing;
    Phase m_phase = Idle;
    Toast m_current;
    QList<Toast> m_waiting;
    QTimer m_timer;
    quint64 m_nextId = 1;
};

} // namespace lumora
