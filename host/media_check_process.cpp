// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "host/media_check_process.h"

#include <QProcess>
#include <qcoro/qcoroprocess.h>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace lumora {

// Runs the media probe in a child copy of the program and turns its end into a yes or no with a
// reason. check starts the child and awaits its start and finish without blocking the event loop;
// runProbe is what the child executes, and its exit code and stderr text are what check reads
// back.
MediaCheckProcess::MediaCheckProcess(QString program, QObject *parent)
    : MediaCheck(parent), m_program(std::move(program))
{
}

MediaCheckProcess::~MediaCheckProcess()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

QCoro::Task<bool> MediaCheckProcess::check(QString *error)
{
    // The process of an earlier check is kept until here or until destruction.
    delete m_process;
    m_process = new QProcess(this);
    QProcess *probe = m_process;
    probe->setProgram(m_program);
    probe->setArguments({QString::fromLatin1(probeOption)});
    // Only stdout is discarded; stderr stays piped, since it carries the reason for a failure.
    probe->setStandardOutputFile(QProcess::nullDevice());
    probe->start();
    if (!co_await qCoro(probe).waitForStarted(10s)) {
        *error = QStringLiteral("the check could not start: ") + probe->errorString();
        co_return false;
    }
    if (!co_await qCoro(probe).waitForFinished(60s)) {
        *error = QStringLiteral("the check did not end within 60 seconds");
        probe->kill();
        co_return false;
    }
    // Tested before the exit code, which means nothing after a crash.
    if (probe->exitStatus() != QProcess::NormalExit) {
        *error = QStringLiteral("the check crashed while loading libmpv");
        co_return false;
    }
    if (probe->exitCode() != 0) {
        *error = QString::fromLocal8Bit(probe->readAllStandardError()).trimmed();
        co_return false;
    }
    co_return true;
}

int MediaCheckProcess::runProbe()
{
    QString error;
    if (probeMediaPlayback(&error))
        return 0;
    std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
    return 1;
}

} // namespace lumora
