// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/demo_server_process.h"

#include <QRegularExpression>

namespace lumora::test {

// Runs a server program as a child process for a test and ends it again. The port is left to the
// system, so the address is learned from the greeting on the child's standard output, and an empty
// string reports failure.
QString startDemoServer(QProcess &server, const QString &program, const QString &apiKey, const QStringList &extra)
{
    server.start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--api-key"), apiKey}
                              + extra);
    if (!server.waitForStarted(10000))
        return {};
    // The first line on stdout names the port.
    QByteArray first;
    // A greeting may arrive in pieces; each wait gets its own ten seconds.
    while (!first.contains('\n') && server.waitForReadyRead(10000))
        first += server.readAllStandardOutput();
    const auto match = QRegularExpression(QStringLiteral("^listening on (https?://127\\.0\\.0\\.1:(\\d+))/\\n"))
                           .match(QString::fromUtf8(first));
    return match.hasMatch() && match.captured(2).toInt() > 0 ? match.captured(1) : QString();
}

void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

} // namespace lumora::test
