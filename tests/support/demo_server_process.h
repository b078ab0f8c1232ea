#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace lumora::test {

// Starts lumora-demo-server (`program`) on a free loopback port with the
// given API key; returns its base address ("http://127.0.0.1:PORT"), or
// nothing when it did not come up.
QString startDemoServer(QProcess &server, const QString &program, const QString &apiKey,
                        const QStringList &extra = {});
// Ends a process started by a test: politely, then for sure.
void stopProcess(QProcess &process);

} // namespace lumora::test
