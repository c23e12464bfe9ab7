// The process's heap as the system sees it.
#pragma once

namespace platform::memory {

// Hands the heap's free pages back to the system, in every thread's heap: after a large release
// (a chapter's pictures and forms) the resident size falls back instead of staying at its peak.
// Nothing live moves; it costs a walk over the free blocks, so it belongs where much was just
// freed, not in a frame.
void giveBackFreedMemory();

}  // namespace platform::memory
