// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/utils/process_memory.h"

#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumora {

// Reads this process's memory figures from the text files under /proc/self and from glibc's
// allocator. Values are taken as the first word after a line's label, so "VmRSS:  5120 kB" gives
// 5120. An unreadable file gives -1 or an empty list.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon keeps a field from matching a longer name that begins the same way.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

QList<Mapping> residentMappings()
{
    QList<Mapping> mappings;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return mappings;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        // The Rss line follows its mapping's header, so the figure belongs to the last mapping
        // added.
        if (line.startsWith("Rss:")) {
            if (!mappings.isEmpty())
                mappings.last().rssKb = line.mid(4).trimmed().split(' ').value(0).toLong();
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [path]".
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Attribute lines such as "Size: 4 kB" start with a word ending in a colon and are passed
        // over. A path containing spaces is joined again from the sixth field on.
        if (fields.size() >= 5 && fields.at(0).contains('-') && !fields.at(0).endsWith(':'))
            mappings.append({fields.size() >= 6 ? fields.mid(5).join(' ') : QByteArray(), 0});
    }
    return mappings;
}

long mallocInUseKb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // hblkhd adds the large blocks served by mmap, which uordblks leaves out.
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

} // namespace lumora
