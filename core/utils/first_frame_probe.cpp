#include "core/utils/first_frame_probe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QQuickWindow>
#include <cstdio>
#include <memory>
#include <utility>

namespace lumora {

static long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void probeFirstFrame(QQuickWindow *window)
{
    if (qEnvironmentVariableIsEmpty("LUMORA_BENCH_FIRST_FRAME"))
        return;
    auto done = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [done] {
        if (std::exchange(*done, true))
            return;
        std::printf("first-frame-epoch-ms: %lld\npeak-rss-kb: %ld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), peakRssKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    window->update();
}

} // namespace lumora
