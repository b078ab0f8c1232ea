// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

namespace lumora {

// The 1-second tick of the recovery countdown. The controller owns one;
// tests give it a ticker they fire by hand, so the countdown's sequence is
// checked without waiting a minute.
class CountdownTicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int intervalMs) = 0; // restarts when running
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void tick();
};

class QtCountdownTicker : public CountdownTicker
{
    Q_OBJECT
public:
    explicit QtCountdownTicker(QObject *parent = nullptr) : CountdownTicker(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &CountdownTicker::tick);
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace lumora
