#include "core/utils/first_frame_probe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QQuickWindow>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <utility>

namespace lumora {

namespace {

bool enabled()
{
    static const bool on = !qEnvironmentVariableIsEmpty("LUMORA_BENCH_FIRST_FRAME");
    return on;
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Which part of the program a mapping belongs to.
QByteArray groupOf(const QByteArray &path)
{
    if (path.isEmpty() || path == "[heap]")
        return "anonymous"; // malloc, the QML engine's heap, images, glyph caches, GL buffers
    if (path.startsWith("[stack") || path == "[vvar]" || path == "[vdso]" || path == "[vsyscall]")
        return "kernel-and-stacks";
    const QByteArray file = path.mid(path.lastIndexOf('/') + 1);
    if (file.startsWith("libQt6"))
        return "qt-libraries";
    if (file.startsWith("libLLVM") || file.contains("_dri") || file.startsWith("libgallium")
        || file.startsWith("libGL") || file.startsWith("libEGL") || file.startsWith("libglapi")
        || file.startsWith("libdrm"))
        return "gl-driver";
    if (path.contains("/qml/") || path.contains("/plugins/"))
        return "qt-plugins";
    if (file.contains(".so"))
        return file.startsWith("libclient-") || file.startsWith("liblumora") ? "lumora-libraries" : "other-libraries";
    if (file.endsWith(".ttf") || file.endsWith(".otf") || file.endsWith(".pfb") || path.contains("fontconfig"))
        return "fonts";
    return "other-files"; // the program itself, locale archive, caches
}

void printMemory()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QMap<QByteArray, long> groups;
    QByteArray group;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.startsWith("Rss:")) {
            groups[group] += line.mid(4).trimmed().split(' ').value(0).toLong();
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [path]".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !fields.at(0).endsWith(':'))
            group = groupOf(fields.size() >= 6 ? fields.mid(5).join(' ') : QByteArray());
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        std::printf("rss-%s-kb: %ld\n", it.key().constData(), it.value());
    const struct mallinfo2 info = mallinfo2();
    std::printf("malloc-in-use-kb: %ld\n", long((info.uordblks + info.hblkhd) / 1024));
}

} // namespace

void benchMark(const char *name)
{
    if (!enabled())
        return;
    std::printf("mark-%s-epoch-ms: %lld\n", name, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
}

void probeFirstFrame(QQuickWindow *window)
{
    if (!enabled())
        return;
    auto done = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [done] {
        if (std::exchange(*done, true))
            return;
        std::printf("first-frame-epoch-ms: %lld\npeak-rss-kb: %ld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), peakRssKb());
        printMemory();
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    window->update();
}

} // namespace lumora
