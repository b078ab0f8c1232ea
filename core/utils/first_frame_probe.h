#pragma once

class QQuickWindow;

namespace lumora {

// For the start-up benchmark: when LUMORA_BENCH_FIRST_FRAME is set, the next
// frame of `window` prints "first-frame-epoch-ms: N" and "peak-rss-kb: N"
// and ends the program.
void probeFirstFrame(QQuickWindow *window);

} // namespace lumora
