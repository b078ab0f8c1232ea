// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

namespace lumora {

// This process's memory as Linux reports it, for the benchmarks.

// A "Vm..." field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 if absent.
long statusKb(const char *field);

// Every mapping of /proc/self/smaps with its resident size; the path is
// empty for anonymous memory.
struct Mapping {
    QByteArray path;
    long rssKb = 0;
};
QList<Mapping> residentMappings();

// What malloc has handed out and not taken back, in KiB.
long mallocInUseKb();

} // namespace lumora
