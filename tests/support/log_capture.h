// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace lumora::test {

// Collects the diagnostic lines written while it exists (and still lets
// them through to stderr).
class LogCapture
{
public:
    // The pointer is set before the handler is installed, so handle() has a target from the first
    // message. There is one pointer for the process, so captures must not overlap.
    LogCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // The earlier handler goes back before the pointer is cleared.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    // Returns a copy taken under the lock, so callers can walk it while other threads log.
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    bool contains(const QString &text) const
    {
        const QStringList all = lines();
        for (const QString &line : all)
            if (line.contains(text))
                return true;
        return false;
    }
    QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : lines())
            if (line.startsWith(prefix))
                out << line;
        return out;
    }

private:
    // Qt takes a plain function as handler, with no object attached; handle() finds its capture
    // through this pointer.
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (LogCapture *c = current()) {
            {
                // Held for the append only, not while the earlier handler runs.
                QMutexLocker lock(&c->m_mutex);
                c->m_lines << message;
            }
            if (c->m_previous)
                c->m_previous(type, context, message);
        }
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace lumora::test
