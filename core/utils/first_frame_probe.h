// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQuickWindow;

namespace lumora {

// For the start-up benchmark (scripts/bench), all silent unless
// LUMORA_BENCH_FIRST_FRAME is set.

// Prints "mark-NAME-epoch-ms: N": when start-up reached a step.
void benchMark(const char *name);

// The first frame of `window` whose scene is taken after this call prints
// "first-frame-epoch-ms: N", "peak-rss-kb: N" and where the resident memory
// is ("rss-GROUP-kb: N", from /proc/self/smaps, and "malloc-in-use-kb: N"),
// then ends the program.
void probeFirstFrame(QQuickWindow *window);

} // namespace lumora
