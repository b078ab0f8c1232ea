// SPDX-FileCopyrightText: 2026 Lumora contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQuickWindow;

namespace lumora {

// How the client uses glibc's allocator: every setting lives here (no-ops
// elsewhere).

// Call first in main, before any thread starts: threads share a couple of
// malloc arenas, so memory freed by one is reused by the next.
void shareAllocatorArenas();

// Memory freed while the window was busy goes back to the system once it
// has been idle for a while.
void returnFreedMemoryWhenIdle(QQuickWindow *window);

// Gives back at once what is free in every arena.
void returnFreedMemory();

// Between these two calls (counted; any thread) blocks of 128 KiB or more get
// pages of their own, given back when freed. For video players: see the .cpp.
void beginMappingLargeBlocks();
void endMappingLargeBlocks();

} // namespace lumora
